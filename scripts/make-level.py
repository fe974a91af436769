#!/usr/bin/env python3
"""Makes the maze levels (levels/main.level, levels/deaf.level) in the format of docs/LEVELS.md.

Rooms are dropped on a grid, the space between them is filled with a winding maze, rooms and
maze are joined by doors, and most dead-end corridors are filled in again (some are kept, to
mislead). The seed is fixed, so the same script writes the same file.

    python3 scripts/make-level.py            # writes levels/main.level
    python3 scripts/make-level.py --mode deaf   # writes levels/deaf.level
    python3 scripts/make-level.py -o x.level --seed 7
"""

import argparse
import collections
import math
import pathlib
import random

WALL, ROOM, CORRIDOR = "#", ".", ":"

COLUMNS = ROWS = 81  # odd, so rooms and maze cells sit on odd coordinates
CELL = 2.0
CEILING = 3.0
LIGHT_HEIGHT = 2.8
ROOM_TRIES = 3000
MOST_ROOMS = 56
ROOM_WIDTHS = [3, 3, 5, 5, 5, 7, 7, 9, 11]
ROOM_DEPTHS = [3, 3, 5, 5, 7, 7, 9]
LOOP_DOOR_CHANCE = 0.05
KEPT_DEAD_END_SHARE = 0.3
# Each mode's maze: its title, seed and exit places. The deaf mode's run has one guide list for
# each of ten exit places.
MODES = {
    "normal": ("The normal-mode maze", "main.level", 1931, 12),
    "deaf": ("The deaf-mode maze", "deaf.level", 2420, 10),
}
CREATURE_COUNT = 22
CREATURE_LEAST_STEPS_FROM_START = 10
EXIT_LEAST_STEPS_FROM_START = 30
GUIDE_ROOM_MOST_STEPS = 14  # how far, in cells walked, a guide's room may be from its exit's room
GUIDE_CORRIDOR_DISTANCE = 3.0  # metres between a guide and the nearest door or corridor
GUIDE_KEEP_AWAY = 3.0  # metres from the start and from other exits
CORRIDOR_LIGHT_SPACING = 7  # cells


class Maze:
    def __init__(self, rng):
        self.rng = rng
        self.cells = [[WALL] * COLUMNS for _ in range(ROWS)]
        self.rooms = []  # (column, row, width, depth)

    def at(self, column, row):
        if 0 <= column < COLUMNS and 0 <= row < ROWS:
            return self.cells[row][column]
        return WALL

    def is_open(self, column, row):
        return self.at(column, row) != WALL

    def open_neighbours(self, column, row):
        return [(column + dc, row + dr) for dc, dr in ((1, 0), (-1, 0), (0, 1), (0, -1))
                if self.is_open(column + dc, row + dr)]

    # Rooms: odd sizes at odd places, at least one wall apart.
    def place_rooms(self):
        for _ in range(ROOM_TRIES):
            if len(self.rooms) == MOST_ROOMS:
                break
            width, depth = self.rng.choice(ROOM_WIDTHS), self.rng.choice(ROOM_DEPTHS)
            column = self.rng.randrange(1, COLUMNS - width, 2)
            row = self.rng.randrange(1, ROWS - depth, 2)
            if any(column <= c + w and c <= column + width and row <= r + d and r <= row + depth
                   for c, r, w, d in self.rooms):
                continue
            self.rooms.append((column, row, width, depth))
            for r in range(row, row + depth):
                for c in range(column, column + width):
                    self.cells[r][c] = ROOM

    # The maze: a winding passage carved through every odd cell left between the rooms.
    def carve_corridors(self):
        for row in range(1, ROWS, 2):
            for column in range(1, COLUMNS, 2):
                if self.cells[row][column] == WALL:
                    self.carve_from(column, row)

    def carve_from(self, column, row):
        self.cells[row][column] = CORRIDOR
        trail = [(column, row)]
        while trail:
            c, r = trail[-1]
            steps = [(dc, dr) for dc, dr in ((2, 0), (-2, 0), (0, 2), (0, -2))
                     if 0 < c + dc < COLUMNS - 1 and 0 < r + dr < ROWS - 1 and self.cells[r + dr][c + dc] == WALL]
            if not steps:
                trail.pop()
                continue
            dc, dr = self.rng.choice(steps)
            self.cells[r + dr // 2][c + dc // 2] = CORRIDOR
            self.cells[r + dr][c + dc] = CORRIDOR
            trail.append((c + dc, r + dr))

    def regions(self):
        region = {}
        for row in range(ROWS):
            for column in range(COLUMNS):
                if self.is_open(column, row) and (column, row) not in region:
                    self.flood_region(column, row, len(set(region.values())), region)
        return region

    def flood_region(self, column, row, label, region):
        region[(column, row)] = label
        frontier = [(column, row)]
        while frontier:
            for near in self.open_neighbours(*frontier.pop()):
                if near not in region:
                    region[near] = label
                    frontier.append(near)

    # Doors: every wall cell between two regions may become one; enough are opened to join
    # everything, plus a few more for loops.
    def open_doors(self):
        region = self.regions()
        parent = {label: label for label in set(region.values())}

        def root(label):
            while parent[label] != label:
                parent[label] = parent[parent[label]]
                label = parent[label]
            return label

        candidates = []
        for row in range(1, ROWS - 1):
            for column in range(1, COLUMNS - 1):
                if self.cells[row][column] != WALL:
                    continue
                for (c1, r1), (c2, r2) in (((column - 1, row), (column + 1, row)),
                                           ((column, row - 1), (column, row + 1))):
                    if self.is_open(c1, r1) and self.is_open(c2, r2) and region[(c1, r1)] != region[(c2, r2)]:
                        candidates.append((column, row, region[(c1, r1)], region[(c2, r2)]))
        self.rng.shuffle(candidates)
        for column, row, first, second in candidates:
            if root(first) != root(second):
                parent[root(first)] = root(second)
                self.cells[row][column] = CORRIDOR
            elif self.rng.random() < LOOP_DOOR_CHANCE and not self.open_neighbours_are_doors(column, row):
                self.cells[row][column] = CORRIDOR

    def open_neighbours_are_doors(self, column, row):
        return any(self.at(column + dc, row + dr) == CORRIDOR and self.at(column + dc * 2, row + dr * 2) == ROOM
                   for dc, dr in ((1, 0), (-1, 0), (0, 1), (0, -1)))

    # Fill in dead ends, except a share of them kept whole.
    def prune_dead_ends(self):
        tips = [(c, r) for r in range(ROWS) for c in range(COLUMNS)
                if self.cells[r][c] == CORRIDOR and len(self.open_neighbours(c, r)) <= 1]
        kept = set(self.rng.sample(tips, int(len(tips) * KEPT_DEAD_END_SHARE)))
        changed = True
        while changed:
            changed = False
            for row in range(ROWS):
                for column in range(COLUMNS):
                    if (self.cells[row][column] == CORRIDOR and (column, row) not in kept
                            and len(self.open_neighbours(column, row)) <= 1):
                        self.cells[row][column] = WALL
                        changed = True

    def steps_from(self, sources):
        steps = {source: 0 for source in sources}
        frontier = collections.deque(sources)
        while frontier:
            cell = frontier.popleft()
            for near in self.open_neighbours(*cell):
                if near not in steps:
                    steps[near] = steps[cell] + 1
                    frontier.append(near)
        return steps


def centre(cell, height=0.0):
    column, row = cell
    return ((column + 0.5) * CELL, height, (row + 0.5) * CELL)


def room_middle(room):
    column, row, width, depth = room
    return (column + width // 2, row + depth // 2)


def yaw_towards(source, target):
    dx, dz = target[0] - source[0], target[2] - source[2]
    return math.degrees(math.atan2(-dx, -dz))


def distance(a, b):
    return math.hypot(a[0] - b[0], a[2] - b[2])


def farthest_first(candidates, seeds_steps, count, maze):
    """Picks cells one by one, each the one farthest (in walking steps) from the start and all picked so far."""
    nearest = dict(seeds_steps)
    picked = []
    for _ in range(count):
        best = max(candidates, key=lambda cell: (nearest.get(cell, -1), cell))
        picked.append(best)
        for cell, steps in maze.steps_from([best]).items():
            if steps < nearest.get(cell, math.inf):
                nearest[cell] = steps
    return picked


class LevelWriter:
    def __init__(self, maze, rng, exit_count):
        self.maze = maze
        self.rng = rng
        self.exit_count = exit_count
        self.start_room = min(maze.rooms, key=lambda room: distance(centre(room_middle(room)),
                                                                     centre((COLUMNS // 2, ROWS // 2))))
        self.start_cell = room_middle(self.start_room)
        self.start_steps = maze.steps_from([self.start_cell])
        self.guide_cells = set()
        self.corridors = [centre((c, r)) for r in range(ROWS) for c in range(COLUMNS) if maze.cells[r][c] == CORRIDOR]

    # Spread over the map: each exit room is the one farthest, as the crow flies, from the start
    # and from the exits picked before it.
    def exits(self):
        rooms = [room for room in self.maze.rooms
                 if room != self.start_room and self.start_steps[room_middle(room)] >= EXIT_LEAST_STEPS_FROM_START]
        nearest = {room: distance(centre(room_middle(room)), centre(self.start_cell)) for room in rooms}
        picked = []
        for _ in range(self.exit_count):
            best = max((room for room in rooms if room not in picked), key=lambda room: (nearest[room], room))
            picked.append(best)
            for room in rooms:
                nearest[room] = min(nearest[room], distance(centre(room_middle(room)), centre(room_middle(best))))
        return [(room, self.exit_placement(room)) for room in picked]

    # Against the middle of a room wall with no door near, facing into the room.
    def exit_placement(self, room):
        column, row, width, depth = room
        middle_column, middle_row = column + width // 2, row + depth // 2
        inset = 0.6
        sides = [
            ((middle_column, row - 1), ((middle_column + 0.5) * CELL, row * CELL + inset), 180.0),
            ((middle_column, row + depth), ((middle_column + 0.5) * CELL, (row + depth) * CELL - inset), 0.0),
            ((column - 1, middle_row), (column * CELL + inset, (middle_row + 0.5) * CELL), -90.0),
            ((column + width, middle_row), ((column + width) * CELL - inset, (middle_row + 0.5) * CELL), 90.0),
        ]
        self.rng.shuffle(sides)
        for wall_cell, (x, z), yaw in sides:
            position = (x, 0.0, z)
            if self.maze.at(*wall_cell) == WALL and self.corridor_distance(position) > 2.5:
                return position, yaw
        return centre((middle_column, middle_row)), 0.0

    def corridor_distance(self, position):
        return min(distance(position, door) for door in self.corridors)

    def room_corners(self, room):
        column, row, width, depth = room
        return [(column, row), (column + width - 1, row), (column, row + depth - 1),
                (column + width - 1, row + depth - 1)]

    # Two to four figures in the corners of the exit's room and of the rooms a short walk from it,
    # clear of doors so they never stand in the way.
    def guides(self, exit_room, other_exits):
        wanted = self.rng.randint(2, 4)
        steps = self.maze.steps_from([room_middle(exit_room)])
        blocked = {self.start_room} | {room for room, _ in other_exits}
        nearby = sorted((room for room in self.maze.rooms if room not in blocked and room != exit_room
                         and steps[room_middle(room)] <= GUIDE_ROOM_MOST_STEPS),
                        key=lambda room: steps[room_middle(room)])
        rounds = [(exit_room, 2)] + [(room, 1) for room in nearby] + [(exit_room, 4)]
        guides = []
        for room, most in rounds:
            corners = self.room_corners(room)
            self.rng.shuffle(corners)
            in_room = sum(1 for corner in corners if corner in self.guide_cells)
            for corner in corners:
                if len(guides) == wanted or in_room == most:
                    break
                position = centre(corner)
                if (corner in self.guide_cells or self.corridor_distance(position) < GUIDE_CORRIDOR_DISTANCE
                        or distance(position, centre(self.start_cell)) < GUIDE_KEEP_AWAY
                        or any(distance(position, other) < GUIDE_KEEP_AWAY for _, (other, _) in other_exits)):
                    continue
                self.guide_cells.add(corner)
                guides.append((position, yaw_towards(position, centre(room_middle(room)))))
                in_room += 1
        assert len(guides) >= 2, "too few places for the guides of the exit in room %s" % (exit_room,)
        return guides

    def creatures(self, exit_cells):
        candidates = [cell for cell, steps in self.start_steps.items()
                      if steps >= CREATURE_LEAST_STEPS_FROM_START and cell not in exit_cells]
        seeds = self.maze.steps_from([self.start_cell] + list(exit_cells))
        picked = farthest_first(candidates, seeds, CREATURE_COUNT, self.maze)
        return [(centre(cell), self.rng.choice(range(-180, 180, 45))) for cell in picked]

    def lights(self):
        lights = []
        for column, row, width, depth in self.maze.rooms:
            across, along = max(1, round(width / 4)), max(1, round(depth / 4))
            for i in range(across):
                for j in range(along):
                    x = (column + width * (i + 0.5) / across) * CELL
                    z = (row + depth * (j + 0.5) / along) * CELL
                    lights.append(self.light((x, LIGHT_HEIGHT, z), 1.4, 9.0))
        corridors = [(c, r) for r in range(ROWS) for c in range(COLUMNS) if self.maze.cells[r][c] == CORRIDOR]
        lit = []
        for cell in self.rng.sample(corridors, len(corridors)):
            if all(abs(cell[0] - c) + abs(cell[1] - r) >= CORRIDOR_LIGHT_SPACING for c, r in lit):
                lit.append(cell)
                lights.append(self.light(centre(cell, LIGHT_HEIGHT), 0.7, 6.0))
        return lights

    def light(self, position, intensity, reach):
        colour = self.rng.choice([(1.0, 0.86, 0.62), (1.0, 0.8, 0.55), (0.85, 0.92, 0.65)])
        flicker = round(self.rng.uniform(0.3, 0.8), 2) if self.rng.random() < 0.2 else 0.0
        return position, colour, intensity, reach, flicker

    def text(self, title, arguments):
        exits = self.exits()
        out = [
            "// %s. Made by scripts/make-level.py %s; edits by hand are" % (title, arguments),
            "// fine, but running the script again writes over them. Format: docs/LEVELS.md.",
            "murklevel 1",
            "cell %s" % number(CELL),
            "floor 0",
            "ceiling %s" % number(CEILING),
            "",
            "grid",
        ]
        out += ["".join(row) for row in self.maze.cells]
        out += ["end", "", "start %s %s" % (position_text(centre(self.start_cell)), number(0)), ""]
        out.append("// Where a creature may wait; the run uses the one nearest the player.")
        exit_cells = {self.maze_cell(position) for _, (position, _) in exits}
        for position, yaw in self.creatures(exit_cells):
            out.append("creature %s %s" % (position_text(position), number(yaw)))
        out += ["", "// Exit places, each with the guide figures that stand around it while the exit is elsewhere."]
        for index, (room, (position, yaw)) in enumerate(exits):
            others = [other for other in exits if other[0] != room]
            out.append("exit %d %s %s" % (index + 1, position_text(position), number(yaw)))
            for guide_position, guide_yaw in self.guides(room, others):
                out.append("guide %d %s %s" % (index + 1, position_text(guide_position), number(guide_yaw)))
        out += ["", "// Ceiling lights: X Y Z, colour, intensity, range, and a flicker on some."]
        for position, colour, intensity, reach, flicker in self.lights():
            line = "light %s %s %s %s" % (position_text(position), " ".join(number(v) for v in colour),
                                          number(intensity), number(reach))
            out.append(line + (" flicker %s" % number(flicker) if flicker else ""))
        return "\n".join(out) + "\n"

    @staticmethod
    def maze_cell(position):
        return (int(position[0] // CELL), int(position[2] // CELL))


def number(value):
    text = ("%.2f" % value).rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def position_text(position):
    return " ".join(number(v) for v in position)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--mode", choices=sorted(MODES), default="normal")
    parser.add_argument("-o", "--output")
    parser.add_argument("--seed", type=int)
    arguments = parser.parse_args()
    title, file_name, seed, exit_count = MODES[arguments.mode]
    seed = seed if arguments.seed is None else arguments.seed
    output = arguments.output or pathlib.Path(__file__).resolve().parent.parent / "levels" / file_name
    rng = random.Random(seed)
    maze = Maze(rng)
    maze.place_rooms()
    maze.carve_corridors()
    maze.open_doors()
    maze.prune_dead_ends()
    made_with = "--seed %d" % seed if arguments.mode == "normal" else "--mode %s --seed %d" % (arguments.mode, seed)
    text = LevelWriter(maze, rng, exit_count).text(title, made_with)
    pathlib.Path(output).write_text(text)
    print("%s: %d rooms" % (output, len(maze.rooms)))


if __name__ == "__main__":
    main()
