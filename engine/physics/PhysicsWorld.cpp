#include "engine/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>
#include <LinearMath/btTransformUtil.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <string>
#include <vector>

#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/EngineState.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Thinner boxes are widened to this; Bullet needs some volume.
constexpr float kMinHalfExtent = 0.001f;
// How far past the surface PushOut leaves the capsule, so the next sweep starts clear.
constexpr float kPushOutSlop = 0.001f;
constexpr int kPushOutRounds = 4;
// A ray first looks this far, then four times further each time. The stretches overlap a little so
// a box met right at the seam is not taken for one the next stretch starts inside.
constexpr float kFirstRayStretch = 4;
constexpr float kRayStretchOverlap = 1e-3f;
// Queries only: Bullet's allocation pools need not be large.
constexpr int kPoolSize = 64;

btVector3 ToBullet(glm::vec3 v) { return {v.x, v.y, v.z}; }
btQuaternion ToBullet(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
glm::vec3 ToGlm(const btVector3& v) {
  return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A box in the collision world: level geometry (no owner) or a collider part's.
struct Box {
  Box(glm::vec3 halfExtents, LayerMask layerBit, Collider* owner)
      : shape(ToBullet(halfExtents)), layerBit(layerBit), owner(owner), trigger(owner && owner->trigger()) {
    body.setCollisionShape(&shape);
    body.setUserPointer(this);
  }
  btBoxShape shape;
  btCollisionObject body;
  LayerMask layerBit;
  Collider* owner;
  bool trigger;
  // Where the owner stood when the box was last placed; NaN until then.
  glm::vec3 placedAt{std::numeric_limits<float>::quiet_NaN()};
  glm::quat placedAs{1, 0, 0, 0};
};

// How far a sweep widens the tree's boxes for a shape that moves without turning, worked out as
// Bullet's own sweep works it out before every query (the same calls, so the same bits): it never
// changes, so it is worked out once a shape.
struct CastBounds {
  explicit CastBounds(const btConvexShape& shape) {
    const btTransform& upright = btTransform::getIdentity();
    btVector3 linear;
    btVector3 angular;
    btTransformUtil::calculateVelocity(upright, upright, 1, linear, angular);
    btTransform turn;
    turn.setIdentity();
    turn.setRotation(upright.getRotation());
    shape.calculateTemporalAabb(turn, btVector3(0, 0, 0), angular, 1, min, max);
  }
  btVector3 min;
  btVector3 max;
};

// A shape swept without turning, with its bounds.
template <class Shape>
struct SweptShape {
  template <class... Sizes>
  explicit SweptShape(Sizes... sizes) : shape(sizes...), bounds(shape) {}
  Shape shape;
  CastBounds bounds;
};

// A mover's upright capsule, kept out of the world: it queries the world and is never queried.
struct Capsule {
  Capsule(CharacterMover& owner, float radius, float cylinder) : swept(radius, cylinder), owner(&owner) {
    body.setCollisionShape(&swept.shape);
  }
  SweptShape<btCapsuleShape> swept;
  btCollisionObject body;
  CharacterMover* owner;
  std::vector<const Box*> inside;  // trigger boxes it is in
};

const Box& BoxOf(const btCollisionObject* body) { return *static_cast<const Box*>(body->getUserPointer()); }
const Box& BoxOf(const btBroadphaseProxy* proxy) {
  return BoxOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}
SceneObject* ObjectOf(const Box& box) { return box.owner ? &box.owner->object() : nullptr; }

bool IsWithin(const SceneObject& object, const SceneObject& root) {
  for (const SceneObject* at = &object; at; at = at->parent())
    if (at == &root) return true;
  return false;
}

// Which boxes a query sees: solid ones (or trigger ones) on the layers of the mask, leaving out the
// boxes of `ignored` and its children.
struct BoxFilter {
  LayerMask mask;
  bool triggers = false;
  const SceneObject* ignored = nullptr;

  bool Accepts(const btBroadphaseProxy* proxy) const {
    const Box& box = BoxOf(proxy);
    if (!(box.layerBit & mask) || box.trigger != triggers) return false;
    return !ignored || !box.owner || !IsWithin(box.owner->object(), *ignored);
  }
};

// The nearest box along a ray, found by walking Bullet's broadphase tree. Each box the tree offers
// is met exactly by Bullet's ray-box test in the box's own frame, which costs far less than its
// general ray-against-convex cast. A box the ray starts inside is not hit.
struct NearestRay : btBroadphaseRayCallback {
  NearestRay(glm::vec3 origin, glm::vec3 end, BoxFilter filter)
      : from(ToBullet(origin)), to(ToBullet(end)), filter(filter) {
    const btVector3 span = to - from;
    for (int axis = 0; axis < 3; ++axis) {
      m_rayDirectionInverse[axis] = span[axis] == 0 ? BT_LARGE_FLOAT : 1 / span[axis];
      m_signs[axis] = m_rayDirectionInverse[axis] < 0;
    }
    m_lambda_max = 1;
  }
  bool process(const btBroadphaseProxy* proxy) override {
    if (!filter.Accepts(proxy)) return true;
    const Box& box = BoxOf(proxy);
    const btTransform& placement = box.body.getWorldTransform();
    const btVector3 halfExtents = box.shape.getHalfExtentsWithMargin();
    btScalar fraction = nearest;
    btVector3 normal;
    if (btRayAabb(placement.invXform(from), placement.invXform(to), -halfExtents, halfExtents, fraction, normal) &&
        !normal.isZero()) {
      nearest = fraction;
      hit = &box;
      hitNormal = placement.getBasis() * -normal;  // Bullet's points into the box
    }
    return true;
  }
  btVector3 from;
  btVector3 to;
  BoxFilter filter;
  btScalar nearest = 1;
  const Box* hit = nullptr;
  btVector3 hitNormal{0, 0, 0};
};

struct NearestSweep : btCollisionWorld::ClosestConvexResultCallback {
  NearestSweep(const btVector3& from, const btVector3& to, BoxFilter filter)
      : ClosestConvexResultCallback(from, to), filter(filter) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
  BoxFilter filter;
};

// Bullet's convex sweep of one tree (btCollisionWorld::convexSweepTest) for a shape that does not
// turn, its bounds given instead of worked out again: the same tree walk, the same boxes offered in
// the same order, each met by Bullet's own time-of-impact query.
struct SweepThroughTree : btBroadphaseRayCallback {
  SweepThroughTree(const btConvexShape& shape, const btTransform& from, const btTransform& to, NearestSweep& nearest)
      : shape(shape), from(from), to(to), nearest(nearest) {
    const btVector3 span = to.getOrigin() - from.getOrigin();
    const btVector3 direction = span.fuzzyZero() ? btVector3(0, 0, 0) : span.normalized();
    for (int axis = 0; axis < 3; ++axis) {
      m_rayDirectionInverse[axis] = direction[axis] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[axis];
      m_signs[axis] = m_rayDirectionInverse[axis] < 0;
    }
    m_lambda_max = direction.dot(span);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    // Touching at the start: nothing can come nearer.
    if (nearest.m_closestHitFraction == 0) return false;
    auto* body = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (nearest.needsCollision(body->getBroadphaseHandle()))
      btCollisionWorld::objectQuerySingle(&shape, from, to, body, body->getCollisionShape(), body->getWorldTransform(),
                                          nearest, 0);
    return true;
  }
  const btConvexShape& shape;
  const btTransform& from;
  const btTransform& to;
  NearestSweep& nearest;
};

// Contacts between one probe body and the boxes of a filter: the deepest, and every box touched.
struct ProbeContacts : btCollisionWorld::ContactResultCallback {
  ProbeContacts(const btCollisionObject& probe, BoxFilter filter) : probe(&probe), filter(filter) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                           const btCollisionObjectWrapper* second, int, int) override {
    const float distance = static_cast<float>(point.getDistance());
    if (distance > 0) return 0;
    const bool probeFirst = first->getCollisionObject() == probe;
    const Box& box = BoxOf(probeFirst ? second->getCollisionObject() : first->getCollisionObject());
    if (std::find(touched.begin(), touched.end(), &box) == touched.end()) touched.push_back(&box);
    if (distance < deepest) {
      deepest = distance;
      // Bullet's normal points from the second body to the first; outward from the box is wanted.
      outward = ToGlm(probeFirst ? point.m_normalWorldOnB : -point.m_normalWorldOnB);
    }
    return 0;
  }
  const btCollisionObject* probe;
  BoxFilter filter;
  std::vector<const Box*> touched;
  float deepest = 0;
  glm::vec3 outward{0};
};

btTransform Upright(glm::vec3 position) { return btTransform(btQuaternion::getIdentity(), ToBullet(position)); }

void TellContact(SceneObject& object, SceneObject& other) {
  // Callbacks may add parts; those wait for the next contact.
  const std::size_t count = object.parts().size();
  for (std::size_t i = 0; i < count; ++i)
    if (auto* behaviour = dynamic_cast<Behaviour*>(object.parts()[i].get()); behaviour && behaviour->live())
      behaviour->OnContact(other);
}

// One collision world over its own broadphase tree. Nothing is simulated, so no pairs are kept, and
// a box added is not first tested against every box it overlaps (the pairs would be dropped).
struct Tree {
  Tree(btCollisionDispatcher& dispatcher, btCollisionConfiguration& configuration)
      : broadphase(&noPairs), world(&dispatcher, &broadphase, &configuration) {
    broadphase.m_deferedcollide = true;
  }
  btNullPairCache noPairs;
  btDbvtBroadphase broadphase;
  btCollisionWorld world;
};

// The level's boxes on a grid across the ground, each with its place in the order Bullet's walk of
// the level's tree offers it. A query gathers the boxes of the cells its path crosses, keeps those
// the walk would offer (the same ray-box test against the same bounds: a box passes only if every
// box around it in the tree does) and offers them in the walk's order, so it finds what the walk
// finds without descending the tree, whose floor and ceiling slabs span every branch.
class LevelGrid {
 public:
  void Build(const btDbvtBroadphase& broadphase) {
    leaves_.clear();
    for (const btDbvt& set : broadphase.m_sets) GatherInWalkOrder(set.m_root);
    cells_.clear();
    everywhere_.clear();
    if (leaves_.empty()) return;
    low_ = leaves_[0]->volume.Mins();
    btVector3 high = leaves_[0]->volume.Maxs();
    for (const btDbvtNode* leaf : leaves_) {
      low_.setMin(leaf->volume.Mins());
      high.setMax(leaf->volume.Maxs());
    }
    columns_ = CellCount(high.x() - low_.x());
    rows_ = CellCount(high.z() - low_.z());
    cells_.assign(static_cast<std::size_t>(columns_) * rows_, {});
    for (int order = 0; order < static_cast<int>(leaves_.size()); ++order) {
      const Span span = Cells(leaves_[order]->volume.Mins(), leaves_[order]->volume.Maxs());
      if (span.Count() > kManyCells) {
        everywhere_.push_back(order);
        continue;
      }
      for (int row = span.row0; row <= span.row1; ++row)
        for (int column = span.column0; column <= span.column1; ++column) cells_[Cell(column, row)].push_back(order);
    }
    seen_.assign(leaves_.size(), 0);
  }

  // Offers `ray` what the tree's walk from `from` to `to` would, the boxes widened by the cast
  // bounds; false (and nothing offered) when the path crosses too many cells to be worth it.
  bool Walk(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& ray, const btVector3& boundsMin,
            const btVector3& boundsMax) {
    if (cells_.empty()) return leaves_.empty();
    btVector3 low = from;
    btVector3 high = from;
    low.setMin(to);
    high.setMax(to);
    const Span span = Cells(low + boundsMin, high + boundsMax);
    if (span.Count() > kWalkCells) return false;
    ++query_;
    offered_.clear();
    for (int order : everywhere_) Consider(order, from, ray, boundsMin, boundsMax);
    for (int row = span.row0; row <= span.row1; ++row)
      for (int column = span.column0; column <= span.column1; ++column)
        for (int order : cells_[Cell(column, row)]) Consider(order, from, ray, boundsMin, boundsMax);
    std::sort(offered_.begin(), offered_.end());
    for (int order : offered_) ray.process(static_cast<const btBroadphaseProxy*>(leaves_[order]->data));
    return true;
  }

 private:
  static constexpr float kCellSize = 2;
  // Past the box's bounds, so rounding never leaves out a cell the box reaches.
  static constexpr float kCellSlack = 0.05f;
  static constexpr int kManyCells = 64;
  static constexpr int kWalkCells = 16;

  struct Span {
    int column0, column1, row0, row1;
    int Count() const { return (column1 - column0 + 1) * (row1 - row0 + 1); }
  };

  // Bullet's walk pops the second child first.
  void GatherInWalkOrder(const btDbvtNode* root) {
    if (!root) return;
    std::vector<const btDbvtNode*> stack{root};
    while (!stack.empty()) {
      const btDbvtNode* node = stack.back();
      stack.pop_back();
      if (node->isleaf()) {
        leaves_.push_back(node);
        continue;
      }
      stack.push_back(node->childs[0]);
      stack.push_back(node->childs[1]);
    }
  }

  static int CellCount(float length) { return std::max(1, static_cast<int>(std::ceil(length / kCellSize)) + 1); }
  static int Clamped(float at, int count) {
    return static_cast<int>(std::clamp(std::floor(at / kCellSize), 0.f, static_cast<float>(count - 1)));
  }
  Span Cells(const btVector3& low, const btVector3& high) const {
    return {Clamped(low.x() - kCellSlack - low_.x(), columns_), Clamped(high.x() + kCellSlack - low_.x(), columns_),
            Clamped(low.z() - kCellSlack - low_.z(), rows_), Clamped(high.z() + kCellSlack - low_.z(), rows_)};
  }
  std::size_t Cell(int column, int row) const { return static_cast<std::size_t>(row) * columns_ + column; }

  // The walk's own test of a node against the path.
  void Consider(int order, const btVector3& from, const btBroadphaseRayCallback& ray, const btVector3& boundsMin,
                const btVector3& boundsMax) {
    if (seen_[order] == query_) return;
    seen_[order] = query_;
    const btDbvtNode* leaf = leaves_[order];
    const btVector3 bounds[2] = {leaf->volume.Mins() - boundsMax, leaf->volume.Maxs() - boundsMin};
    btScalar nearest = 1;
    if (btRayAabb2(from, ray.m_rayDirectionInverse, ray.m_signs, bounds, nearest, 0, ray.m_lambda_max))
      offered_.push_back(order);
  }

  std::vector<const btDbvtNode*> leaves_;  // in the walk's order
  std::vector<std::vector<int>> cells_;
  std::vector<int> everywhere_;  // boxes over too many cells to list in each
  btVector3 low_{0, 0, 0};
  int columns_ = 0;
  int rows_ = 0;
  std::vector<unsigned> seen_;
  unsigned query_ = 0;
  std::vector<int> offered_;
};

}  // namespace

struct PhysicsWorld::Impl {
  Impl()
      : configuration(SmallPools()),
        dispatcher(&configuration),
        level(dispatcher, configuration),
        objects(dispatcher, configuration) {}
  ~Impl() {
    for (auto& box : statics) level.world.removeCollisionObject(&box->body);
    for (auto& box : colliders) objects.world.removeCollisionObject(&box->body);
  }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  static btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kPoolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kPoolSize;
    return info;
  }

  // The trees a query needs: each only when it has boxes of the filter's kind on its layers.
  template <class Visit>
  void ForTrees(const BoxFilter& filter, Visit visit) {
    if (!filter.triggers && (filter.mask & levelLayers)) visit(level);
    if (filter.mask & (filter.triggers ? objectTriggerLayers : objectSolidLayers)) visit(objects);
  }

  // Bullet's walk of a tree along a path, the level's through its grid where that is cheaper.
  void WalkTree(Tree& tree, const btVector3& from, const btVector3& to, btBroadphaseRayCallback& ray,
                const btVector3& boundsMin, const btVector3& boundsMax) {
    if (&tree == &level && levelGrid.Walk(from, to, ray, boundsMin, boundsMax)) return;
    tree.broadphase.rayTest(from, to, ray, boundsMin, boundsMax);
  }

  void GatherObjectLayers() {
    objectSolidLayers = objectTriggerLayers = 0;
    for (const auto& box : colliders) (box->trigger ? objectTriggerLayers : objectSolidLayers) |= box->layerBit;
  }

  // Brings the world up to date with the objects before a query or a step.
  void Refresh() {
    if (levelTreeStale) {
      level.broadphase.optimize();
      levelGrid.Build(level.broadphase);
      levelTreeStale = false;
    }
    for (auto& box : colliders) Place(*box);
  }

  void Place(Box& box) {
    const SceneObject& object = box.owner->object();
    const glm::vec3 position = object.position();
    const glm::quat rotation = object.rotation();
    if ((position == box.placedAt && rotation == box.placedAs) || !Finite(position)) return;
    box.placedAt = position;
    box.placedAs = rotation;
    box.body.setWorldTransform(btTransform(ToBullet(rotation), ToBullet(position + rotation * box.owner->center())));
    if (box.body.getBroadphaseHandle()) objects.world.updateSingleAabb(&box.body);  // not yet when registering
  }

  std::optional<RayHit> Ray(glm::vec3 from, glm::vec3 to, BoxFilter filter) {
    NearestRay ray(from, to, filter);
    const btVector3 point(0, 0, 0);
    ForTrees(filter, [&](Tree& tree) { WalkTree(tree, ray.from, ray.to, ray, point, point); });
    if (!ray.hit) return std::nullopt;
    const float fraction = static_cast<float>(ray.nearest);
    return RayHit{.object = ObjectOf(*ray.hit),
                  .point = glm::mix(from, to, fraction),
                  .normal = ToGlm(ray.hitNormal),
                  .distance = fraction * glm::distance(from, to)};
  }

  template <class Shape>
  std::optional<RayHit> Sweep(const SweptShape<Shape>& swept, glm::vec3 from, glm::vec3 to, BoxFilter filter) {
    NearestSweep nearest(ToBullet(from), ToBullet(to), filter);
    const btTransform start = Upright(from);
    const btTransform end = Upright(to);
    ForTrees(filter, [&](Tree& tree) {
      SweepThroughTree sweep(swept.shape, start, end, nearest);
      WalkTree(tree, start.getOrigin(), end.getOrigin(), sweep, swept.bounds.min, swept.bounds.max);
    });
    if (!nearest.hasHit()) return std::nullopt;
    return RayHit{.object = ObjectOf(BoxOf(nearest.m_hitCollisionObject)),
                  .point = ToGlm(nearest.m_hitPointWorld),
                  .normal = glm::normalize(ToGlm(nearest.m_hitNormalWorld)),
                  .distance = static_cast<float>(nearest.m_closestHitFraction) * glm::distance(from, to)};
  }

  ProbeContacts Touching(Capsule& capsule, glm::vec3 position, BoxFilter filter) {
    capsule.body.setWorldTransform(Upright(position));
    ProbeContacts contacts(capsule.body, filter);
    ForTrees(filter, [&](Tree& tree) { tree.world.contactTest(&capsule.body, contacts); });
    return contacts;
  }

  struct Entry {
    Collider* trigger;
    CharacterMover* mover;
  };
  // Trigger boxes each capsule has come into since the last step.
  std::vector<Entry> FindEntries() {
    std::vector<Entry> entries;
    for (auto& capsule : capsules) {
      const CharacterMover& mover = *capsule->owner;
      ProbeContacts now = Touching(*capsule, mover.object().position(),
                                   {.mask = mover.collidesWith, .triggers = true, .ignored = &mover.object()});
      for (const Box* box : now.touched)
        if (std::find(capsule->inside.begin(), capsule->inside.end(), box) == capsule->inside.end())
          entries.push_back({box->owner, capsule->owner});
      capsule->inside = std::move(now.touched);
    }
    return entries;
  }

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher;
  // The level never moves: its tree is built well once and skipped by queries on none of its layers.
  Tree level;
  LevelGrid levelGrid;
  Tree objects;
  LayerMask levelLayers = 0;
  LayerMask objectSolidLayers = 0;
  LayerMask objectTriggerLayers = 0;
  bool levelTreeStale = false;
  std::vector<std::unique_ptr<Box>> statics;
  std::vector<std::unique_ptr<Box>> colliders;
  std::vector<std::unique_ptr<Capsule>> capsules;
  // The sphere of the last sphere cast, kept while casts ask for its radius.
  std::optional<SweptShape<btSphereShape>> sphere;
};

namespace {

int CheckedLayer(const Log& log, int layer, const std::string& what) {
  if (layer >= 0 && layer < 32) return layer;
  log.Error("physics: " + what + " has layer " + std::to_string(layer) + ", outside 0..31; using layer 0");
  return 0;
}

glm::vec3 CheckedHalfExtents(const Log& log, glm::vec3 halfExtents, const std::string& what) {
  glm::vec3 checked;
  for (int axis = 0; axis < 3; ++axis)
    checked[axis] =
        std::isfinite(halfExtents[axis]) ? std::max(std::abs(halfExtents[axis]), kMinHalfExtent) : kMinHalfExtent;
  if (checked != halfExtents)
    log.Error("physics: " + what + " has half extents that are not positive numbers; using their size, at least 0.001");
  return checked;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>()) {}

// The scene switches every part off before its systems go, so nothing is registered by now.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::AddStaticBox(glm::vec3 center, glm::vec3 halfExtents, int layer) {
  const Log& log = scene_.engine().log();
  if (!Finite(center)) {
    log.Error("physics: a static box has a centre that is not a number; left out");
    return;
  }
  layer = CheckedLayer(log, layer, "a static box");
  auto box = std::make_unique<Box>(CheckedHalfExtents(log, halfExtents, "a static box"), LayerBit(layer), nullptr);
  box->body.setWorldTransform(Upright(center));
  impl_->level.world.addCollisionObject(&box->body, static_cast<int>(box->layerBit));
  impl_->levelLayers |= box->layerBit;
  impl_->statics.push_back(std::move(box));
  impl_->levelTreeStale = true;
}

std::optional<RayHit> PhysicsWorld::RayCast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                            LayerMask mask) const {
  const float length = glm::length(direction);
  if (!(length > 0) || !(maxDistance > 0) || !Finite(origin) || !Finite(direction) || !std::isfinite(maxDistance))
    return std::nullopt;
  impl_->Refresh();
  const glm::vec3 unit = direction / length;
  // Bullet's tree walk visits every node along the stretch it is given, and most rays meet a wall
  // soon: a short stretch first, then longer ones, until a hit or maxDistance.
  float start = 0;
  for (float stretch = kFirstRayStretch;; stretch *= 4) {
    const float end = std::min(start + stretch, maxDistance);
    if (auto hit = impl_->Ray(origin + unit * start, origin + unit * end, {.mask = mask})) {
      hit->distance += start;
      return hit;
    }
    if (end >= maxDistance) return std::nullopt;
    start = end - kRayStretchOverlap;
  }
}

std::optional<RayHit> PhysicsWorld::SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                                               LayerMask mask) const {
  const float length = glm::length(direction);
  if (!(length > 0) || !(maxDistance > 0) || !(radius > 0) || !Finite(origin) || !Finite(direction) ||
      !std::isfinite(maxDistance) || !std::isfinite(radius))
    return std::nullopt;
  impl_->Refresh();
  if (!impl_->sphere || impl_->sphere->shape.getRadius() != radius) impl_->sphere.emplace(radius);
  return impl_->Sweep(*impl_->sphere, origin, origin + direction * (maxDistance / length), {.mask = mask});
}

std::optional<RayHit> PhysicsWorld::SweepMover(const CharacterMover& mover, glm::vec3 from, glm::vec3 to) const {
  const auto* capsule = static_cast<const Capsule*>(mover.handle);
  if (!capsule || !Finite(from) || !Finite(to) || from == to) return std::nullopt;
  impl_->Refresh();
  return impl_->Sweep(capsule->swept, from, to, {.mask = mover.collidesWith, .ignored = &mover.object()});
}

glm::vec3 PhysicsWorld::PushOut(const CharacterMover& mover, glm::vec3 position) const {
  auto* capsule = static_cast<Capsule*>(mover.handle);
  if (!capsule || !Finite(position)) return position;
  impl_->Refresh();
  // Deepest overlap first; a corner may need a second round for its other wall.
  for (int round = 0; round < kPushOutRounds; ++round) {
    const ProbeContacts contacts =
        impl_->Touching(*capsule, position, {.mask = mover.collidesWith, .ignored = &mover.object()});
    if (contacts.deepest >= 0) break;
    position += contacts.outward * (kPushOutSlop - contacts.deepest);
  }
  return position;
}

void PhysicsWorld::PhysicsStep(float /*seconds*/) {
  impl_->Refresh();
  // Found first, told after: callbacks may switch colliders and movers off, which changes the lists.
  for (const Impl::Entry& entry : impl_->FindEntries()) {
    if (!entry.trigger->live() || !entry.mover->live()) continue;
    TellContact(entry.trigger->object(), entry.mover->object());
    TellContact(entry.mover->object(), entry.trigger->object());
  }
}

void PhysicsWorld::Register(Collider& collider) {
  if (collider.handle) return;
  const Log& log = scene_.engine().log();
  const std::string what = "the collider of \"" + collider.object().Path() + "\"";
  const int layer = CheckedLayer(log, collider.layer(), what);
  auto box = std::make_unique<Box>(CheckedHalfExtents(log, collider.halfExtents(), what), LayerBit(layer), &collider);
  impl_->Place(*box);
  impl_->objects.world.addCollisionObject(&box->body, static_cast<int>(box->layerBit));
  collider.handle = box.get();
  impl_->colliders.push_back(std::move(box));
  impl_->GatherObjectLayers();
}

void PhysicsWorld::Unregister(Collider& collider) {
  auto& colliders = impl_->colliders;
  auto found =
      std::find_if(colliders.begin(), colliders.end(), [&](const auto& box) { return box->owner == &collider; });
  if (found == colliders.end()) return;
  for (auto& capsule : impl_->capsules) std::erase(capsule->inside, found->get());
  impl_->objects.world.removeCollisionObject(&(*found)->body);
  colliders.erase(found);
  impl_->GatherObjectLayers();
  collider.handle = nullptr;
}

void PhysicsWorld::Register(CharacterMover& mover) {
  if (mover.handle) return;
  float radius = mover.radius();
  if (!std::isfinite(radius) || radius <= 0) {
    scene_.engine().log().Error("physics: the mover of \"" + mover.object().Path() +
                                "\" has a radius that is not positive; using 0.4");
    radius = 0.4f;
  }
  const float height = std::isfinite(mover.height()) ? mover.height() : 0;
  auto capsule = std::make_unique<Capsule>(mover, radius, std::max(height - 2 * radius, 0.f));
  mover.handle = capsule.get();
  impl_->capsules.push_back(std::move(capsule));
}

void PhysicsWorld::Unregister(CharacterMover& mover) {
  std::erase_if(impl_->capsules, [&](const auto& capsule) { return capsule->owner == &mover; });
  mover.handle = nullptr;
}

}  // namespace engine
