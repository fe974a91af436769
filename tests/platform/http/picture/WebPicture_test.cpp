/*
 * Feeds PNG and JPEG bytes held in memory to DecodeWebPicture and checks the picture it returns
 * and the problem text it leaves. Each test goes through Decode, which fixes the scan cap at 64
 * and lets a test lower the side cap. Accepted files are checked by size or pixels, refused ones
 * by an absent picture and the message.
 */
#include "platform/http/picture/WebPicture.h"

#include <string>

#include <gtest/gtest.h>

#include "support/PictureFiles.h"

namespace murk {
namespace {

using namespace murk::testing;

std::optional<engine::TextureData> Decode(const std::string& file, std::string& problem, int maxSide = 4096) {
  // The size goes along with the pointer, so zero bytes inside a file do not end it.
  return DecodeWebPicture(reinterpret_cast<const unsigned char*>(file.data()), file.size(),
                          {.maxSide = maxSide, .maxScans = 64}, problem);
}

TEST(WebPicture, PngAndJpegDecodeToTheirSize) {
  for (const std::string& file : {PngFile(40, 30), JpegFile(40, 30)}) {
    std::string problem;
    const auto picture = Decode(file, problem);
    ASSERT_TRUE(picture) << problem;
    EXPECT_EQ(picture->width, 40);
    EXPECT_EQ(picture->height, 30);
    // Four bytes a pixel and no padding between rows: 40 x 30 x 4 = 4800.
    EXPECT_EQ(picture->rgba.size(), 40u * 30 * 4);
    EXPECT_FALSE(picture->repeats);
  }
}

TEST(WebPicture, TheSideCapHoldsForBothKindsAtItsEdge) {
  std::string problem;
  EXPECT_TRUE(Decode(PngFile(64, 16), problem, 64)) << problem;
  // One side over the cap is enough: 65 is refused though 16 fits. The JPEG below is over in
  // height instead.
  EXPECT_FALSE(Decode(PngFile(65, 16), problem, 64));
  EXPECT_EQ(problem, "the picture is 65 x 16 pixels, more than 64 x 64");
  EXPECT_TRUE(Decode(JpegFile(16, 64), problem, 64)) << problem;
  EXPECT_FALSE(Decode(JpegFile(16, 65), problem, 64));
  EXPECT_EQ(problem, "the picture is 16 x 65 pixels, more than 64 x 64");
}

TEST(WebPicture, AProgressiveJpegOfAsManyScansAsTheCapDecodes) {
  std::string problem;
  // 64 scans equal the cap, so the cap itself is allowed; the table of refusals has the 65.
  const auto picture = Decode(JpegOfOneScanRepeated(40, 64), problem);
  ASSERT_TRUE(picture) << problem;
  EXPECT_EQ(picture->width, 40);
  EXPECT_EQ(picture->rgba[0], 128) << "flat grey";
}

struct Refused {
  const char* what;
  std::string file;
  const char* problemStart;
};

// Under the sanitizers an attempt to take 40 GB for the huge picture would end the test.
TEST(WebPicture, AnythingElseGivesNoPicture) {
  const std::string jpeg = JpegFile(64, 64), png = PngFile(64, 64);
  const Refused cases[] = {
      {"a PNG declaring 100000 x 100000 pixels", PngDeclaring(100000, 100000), "the picture is 100000 x 100000"},
      {"a PNG declaring 0 x 0 pixels", PngDeclaring(0, 0), "the PNG picture cannot be read"},
      {"a PNG cut short", png.substr(0, png.size() / 2), "the PNG picture cannot be read"},
      {"a PNG with too few pixels behind its header", PngDeclaring(8, 8), "the PNG picture cannot be read"},
      {"a JPEG cut short", jpeg.substr(0, jpeg.size() / 2), "the JPEG picture is damaged"},
      {"a JPEG cut inside its header", jpeg.substr(0, 20), "the JPEG picture cannot be read"},
      {"a GIF", "GIF89a\x01\x00\x01\x00\x00\x00\x00;", "not a PNG or JPEG"},
      {"a text", "<html>not a picture</html>", "not a PNG or JPEG"},
      {"nothing", "", "not a PNG or JPEG"},
      {"a JPEG of one scan repeated", JpegOfOneScanRepeated(512, 65),
       "the JPEG picture cannot be read: it has more than 64 scans"},
  };
  for (const Refused& each : cases) {
    // A new string for each case, so a message left by the one before cannot pass for this one's.
    std::string problem;
    EXPECT_FALSE(Decode(each.file, problem)) << each.what;
    EXPECT_TRUE(problem.starts_with(each.problemStart)) << each.what << ": " << problem;
  }
}

}  // namespace
}  // namespace murk
