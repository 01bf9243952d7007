"""The level tool: descriptions it refuses with the place named, levels its checks refuse, and the campaign's
figures."""

import copy
import os
import sys
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))

from content import assembly, level_checks, level_text, levels  # noqa: E402

SHORT = """level 9
start
straight coin
bridge red raised
right
turntable left blue 90
lift up yellow anyway
finish
"""


class DescriptionTest(unittest.TestCase):
    def test_a_bad_line_is_named_with_its_file_and_line(self):
        cases = [
            ("level 9\nstart\nbridge purple raised\nfinish\n", "L.txt:3: 'purple' is no colour"),
            ("level 9\nstart\nbridge red open\nfinish\n", "L.txt:3: a bridge is raised or lowered"),
            ("level 9\nstart\nturntable right red 45\nfinish\n", "L.txt:3: a turntable starts at heading"),
            ("level 9\nstart\nlift sideways red\nfinish\n", "L.txt:3: a lift goes up or down"),
            ("level 9\nstart\nstraight coins\nfinish\n", "L.txt:3: after a road come only"),
            ("level 9\nstart\nramp\nfinish\n", "L.txt:3: 'ramp' is no piece"),
            ("level 9\nstart\njunction ahead\nstraight\nfinish\n", "L.txt:3: 'junction left|right'"),
            ("level 9\nstart\njunction left\nleft\nfinish\n", "L.txt:4: a junction's road goes on with a straight"),
            ("start\nfinish\n", "L.txt: no 'level N' line"),
            ("level 9\nstraight\nfinish\n", "L.txt: a level begins with one 'start'"),
            ("level 9\nstart\nstraight\n", "L.txt: a level ends with one 'finish'"),
        ]
        for text, message in cases:
            with self.subTest(message=message):
                with self.assertRaises(level_text.DescriptionError) as raised:
                    level_text.parse(text, "L.txt")
                self.assertIn(message, str(raised.exception))

    def test_pieces_come_with_their_colours_states_and_pickups(self):
        steps = level_text.parse(SHORT).steps
        self.assertEqual([step.piece for step in steps],
                         ["Start", "Straight", "MovableBridge", "CurveRight", "Curve90Left", "LiftUp", "Finish"])
        self.assertEqual((steps[1].coins, steps[2].colour, steps[2].state), (1, "Red", True))
        self.assertEqual((steps[4].colour, steps[4].heading), ("Blue", 90))
        self.assertTrue(steps[5].anyway)


class AssemblyTest(unittest.TestCase):
    def setUp(self):
        self.placed = assembly.Assembly(level_text.parse(SHORT, "Level_09.txt"))
        self.template = self.placed.template()

    def test_a_level_snapped_joint_to_joint_passes_its_checks(self):
        self.assertEqual(level_checks.check(self.placed, self.template), [])
        # After the right curve the road heads +X; the lift takes it one floor up.
        self.assertEqual(self.placed.placed[4].heading, 90)
        self.assertEqual(self.placed.placed[6].position[1], 10.0)

    def test_a_piece_off_its_joint_is_named(self):
        moved = self.placed.placed[3]
        moved.position = [moved.position[0] + 1.0, moved.position[1], moved.position[2]]
        moved.frame = assembly.piece_frame(moved.position, moved.heading)
        problems = level_checks.check(self.placed, self.template)
        self.assertIn("Bridge_01 to Road_03: the exit joint is not on the next entry joint", problems)

    def test_a_road_that_leads_nowhere_is_named(self):
        broken = copy.deepcopy(self.template)
        for child in broken["children"]:
            child["overrides"] = [each for each in child.get("overrides", []) if each["field"] != "nextSpline"
                                  or child["name"] != "Lift_01"]
        self.assertIn("the road ends at Lift_01, which is no finish", level_checks.check_reachable(broken))


FORK = """level 9
start
junction left coin
straight
bridge red raised
finish
"""


class JunctionTest(unittest.TestCase):
    """A fork: the car is handed over only to the road ahead, which the junction also lists last; the decoy curve
    starts on the same joint and hands the car over to nothing."""

    def setUp(self):
        self.placed = assembly.Assembly(level_text.parse(FORK, "Level_09.txt"))
        self.template = self.placed.template()
        self.children = {child["name"]: child for child in self.template["children"]}

    def connection(self, template=None):
        junction = {child["name"]: child for child in (template or self.template)["children"]}["Junction_01"]
        return junction["components"][0]

    def test_the_road_ahead_is_taken_and_the_decoy_leads_nowhere(self):
        self.assertEqual(level_checks.check(self.placed, self.template), [])
        points = [point["ref"] for point in self.connection()["connectedControlPoints"]]
        self.assertEqual(points, ["Road_02/Road/P1", "Decoy_01/Road/P0", "Road_03/Road/P0"])
        fork, decoy = self.placed.junctions[0]
        self.assertEqual(decoy.world(decoy.model.entry), fork.world(fork.model.exit))
        self.assertEqual(self.children["Decoy_01"]["prefab"], "pieces/CurveLeft.json")
        self.assertTrue(level_checks.switched_off(self.children["Decoy_01"], "Road/Start"))
        # Nothing names the decoy as the road after it: the autoplayer's walk of the road never meets it.
        named = [override["value"]["ref"] for child in self.template["children"]
                 for override in child.get("overrides", []) if override["field"] == "nextSpline"]
        self.assertNotIn("Decoy_01/Road", named)

    def test_a_junction_that_would_send_the_car_elsewhere_is_named(self):
        cases = [
            ("the decoy listed last", lambda points: points.insert(1, points.pop()),
             "Junction_01: the car would take Decoy_01, but Road_02 goes on to Road_03"),
            ("a branch missing", lambda points: points.pop(1),
             "Junction_01: a junction joins a fork to two branches of the level"),
        ]
        for label, change, message in cases:
            with self.subTest(label):
                broken = copy.deepcopy(self.template)
                change(self.connection(broken)["connectedControlPoints"])
                self.assertIn(message, level_checks.check_junctions(broken))
        with self.subTest("the decoy's volume left on"):
            broken = copy.deepcopy(self.template)
            decoy = next(child for child in broken["children"] if child["name"] == "Decoy_01")
            decoy["overrides"] = []
            self.assertIn("Junction_01: the decoy Decoy_01 would hand the car over to itself",
                          level_checks.check_junctions(broken))


class CampaignTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.built = {each.description.name: each for each in levels.build_all()}

    def test_the_catalogue_is_the_test_level_then_the_campaign(self):
        names = list(self.built)
        self.assertEqual(names[0], "Level_Test")
        self.assertEqual([self.built[name].description.level_id for name in names[1:]],
                         [str(number) for number in range(1, len(names))])

    def test_every_level_passes_its_checks(self):
        for name, each in self.built.items():
            with self.subTest(level=name):
                self.assertEqual(each.problems, [])

    def test_every_level_lasts_twenty_to_sixty_seconds_with_the_starter_car(self):
        for name, each in self.built.items():
            if name != "Level_Test":
                with self.subTest(level=name):
                    self.assertTrue(20.0 <= each.figures.seconds <= 60.0, each.figures.line())

    def test_the_first_levels_ask_less_than_the_last(self):
        first = [self.built["Level_%02d" % number].figures for number in (1, 2, 3)]
        last = [self.built["Level_%02d" % number].figures for number in (50, 51, 52, 53, 54)]
        self.assertEqual([each.presses for each in first], [1, 1, 1])
        self.assertLess(max(each.presses for each in first), min(each.presses for each in last))
        self.assertLess(max(each.seconds for each in first), min(each.seconds for each in last))
        # A single press may come any time before the car gets there; the last levels leave far less.
        self.assertGreater(min(each.tightest for each in first), max(each.tightest for each in last))

    def test_difficulty_rises_with_breathers_between(self):
        presses = [self.built["Level_%02d" % number].figures.presses for number in range(1, 55)]
        thirds = [sum(presses[start:start + 18]) / 18 for start in (0, 18, 36)]
        self.assertLess(thirds[0], thirds[1])
        self.assertLess(thirds[1], thirds[2])
        breathers = [number for number in range(2, 55) if presses[number - 1] < presses[number - 2]]
        self.assertGreaterEqual(len(breathers), 5)


if __name__ == "__main__":
    unittest.main()
