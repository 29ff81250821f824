#!/usr/bin/env python3
"""The window read over AT-SPI, as Orca reads it: the comparison's length
and height are spin buttons whose value is their text, the two images are
images, every field has a name of its own and is labelled by its caption,
and an error box says which field failed.

Run by on_virtual_desktop and on_accessibility_bus, with the program:
    atspi_reading_test.py PROGRAM
"""
import subprocess
import sys
import time
import unittest

import gi

gi.require_version('Atspi', '2.0')
from gi.repository import Atspi, GLib  # noqa: E402

PROGRAM = sys.argv.pop(1) if len(sys.argv) > 1 else None

# A loaded machine can be slow to start the program and to answer.
PATIENCE = 30


def wait_for(find, what, patience=PATIENCE):
    """What find() gives once it gives something. AT-SPI names an object
    before the program has put it on the bus, and for a moment after it has
    gone (a box just closed): a call on it then fails with AT-SPI's error
    ("No such object path"), which counts here as not found yet, so that
    only a reading that stays wrong fails."""
    deadline = time.monotonic() + patience
    missing = None
    while time.monotonic() < deadline:
        try:
            found = find()
        except GLib.Error as error:
            if error.domain != 'atspi_error':
                raise
            found, missing = None, error
        if found:
            return found
        time.sleep(0.1)
    last = f' (last: {missing.message})' if missing else ''
    raise AssertionError(f'not found over AT-SPI within {patience} s: {what}{last}')


def read(get, what):
    """What get() reads, once the objects it reads are all on the bus."""
    return wait_for(lambda: [get()], what)[0]


def descendants(node):
    for index in range(node.get_child_count()):
        child = node.get_child_at_index(index)
        if child is not None:
            yield child
            yield from descendants(child)


def labelled_by(node):
    """The names of the objects that label `node`."""
    names = []
    for relation in node.get_relation_set():
        if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
            names += [relation.get_target(i).get_name() for i in range(relation.get_n_targets())]
    return names


class WindowOverAtSpi(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.program = subprocess.Popen([PROGRAM])
        cls.addClassCleanup(cls.program.wait)
        cls.addClassCleanup(cls.program.terminate)

        def application():
            desktop = Atspi.get_desktop(0)
            for index in range(desktop.get_child_count()):
                child = desktop.get_child_at_index(index)
                if child is not None and child.get_process_id() == cls.program.pid:
                    return child
            return None

        cls.application = wait_for(application, 'the program')
        cls.frame = wait_for(lambda: cls.find_in(cls.application, Atspi.Role.FRAME), 'the window')

    @staticmethod
    def find_in(node, role, name=None):
        for child in descendants(node):
            if child.get_role() == role and (name is None or child.get_name() == name):
                return child
        return None

    def find(self, role, name):
        return wait_for(lambda: self.find_in(self.frame, role, name), f'{role.value_nick} "{name}"')

    def test_spin_buttons_value_is_their_text(self):
        for name in ('比較刺激の横の長さ pixels', '比較刺激の縦の長さ pixels'):
            spin = self.find(Atspi.Role.SPIN_BUTTON, name)
            self.assertEqual(spin.get_current_value(), int(spin.get_text(0, -1)), name)
            self.assertEqual(spin.get_minimum_value(), -2147483648)
            self.assertEqual(spin.get_maximum_value(), 2147483647)
            self.assertEqual(spin.get_minimum_increment(), 1)

        length = self.find(Atspi.Role.SPIN_BUTTON, '比較刺激の横の長さ pixels')
        self.assertEqual(length.get_description(), '矢印↑↓キーで調整')
        self.assertEqual(labelled_by(length), ['比較刺激の横の長さ', 'pixels'])
        before = length.get_current_value()
        actions = [length.get_action_name(i) for i in range(length.get_n_actions())]
        self.assertEqual(length.get_key_binding(actions.index('Increase')), 'Up')
        length.do_action(actions.index('Increase'))
        wait_for(lambda: length.get_current_value() == before + 1, 'the value one up')
        self.assertEqual(length.get_text(0, -1), str(int(before) + 1))
        length.set_current_value(120)
        wait_for(lambda: length.get_text(0, -1) == '120', 'the value set')
        self.assertEqual(length.get_current_value(), 120)

    def test_images_are_images(self):
        for name in ('テスト刺激', '比較刺激'):
            image = self.find(Atspi.Role.IMAGE, name)
            self.assertTrue(image.get_description().startswith(name + ': '), image.get_description())
            self.assertEqual(labelled_by(image), [name])

    def test_start_lengths_have_names_of_their_own_with_their_unit(self):
        first = self.find(Atspi.Role.TEXT, '比較刺激の横の長の初期値 1 pixels')
        second = self.find(Atspi.Role.TEXT, '比較刺激の横の長の初期値 2 pixels')
        self.assertEqual(labelled_by(first), ['比較刺激の横の長の初期値', 'pixels'])
        self.assertEqual(labelled_by(second), ['比較刺激の横の長の初期値', 'と', 'pixels'])
        self.assertEqual(first.get_text(0, -1), '50')
        self.assertEqual(second.get_text(0, -1), '250')

    def test_every_field_has_a_name_of_its_own(self):
        fields = read(lambda: [node for node in descendants(self.frame)
                               if node.get_role() in (Atspi.Role.TEXT, Atspi.Role.SPIN_BUTTON)], 'the fields')
        names = read(lambda: [field.get_name() for field in fields], "the fields' names")
        self.assertEqual(len(names), 15, names)
        self.assertEqual(len(set(names)), 15, names)
        for field, name in zip(fields, names):
            self.assertTrue(read(lambda: labelled_by(field), f'the labels of {name}'), name)

    def test_error_box_names_the_failing_field(self):
        """Each box that a trial brings is an alert whose description is
        the name of the field that failed; its text is the window's own."""
        angle = self.find(Atspi.Role.TEXT, '矢羽の角度 度')
        angle.set_text_contents('x')
        # The field has no change event: mending it brings no box.
        self.addCleanup(angle.set_text_contents, '30')
        self.find(Atspi.Role.PUSH_BUTTON, '次の試行').do_action(0)
        # A box for the test figure, whose drawing fails first; before it
        # one for the comparison when the trial changes its length. The test
        # figure says that it could not be drawn before its box comes.
        test_figure = self.find(Atspi.Role.IMAGE, 'テスト刺激')
        boxes = []
        while True:
            # The next box can come up at once as the one before closes.
            alert = wait_for(lambda: next((node for node in descendants(self.application)
                                           if node.get_role() == Atspi.Role.ALERT and node not in boxes), None),
                             'an error box')
            boxes.append(alert)
            self.assertEqual(alert.get_description(), '矢羽の角度 度')
            wait_for(lambda: self.find_in(alert, Atspi.Role.LABEL, "'x' は整数ではありません."), "the box's text")
            test_figure.clear_cache()
            last = test_figure.get_description().endswith('（描けません）')
            wait_for(lambda: self.find_in(alert, Atspi.Role.PUSH_BUTTON), "the box's button").do_action(0)
            if last:
                break
        self.assertLessEqual(len(boxes), 2)
        wait_for(lambda: self.find_in(self.application, Atspi.Role.ALERT) is None, 'the last box closed')

if __name__ == '__main__':
    unittest.main()
