"""The pygame recipe of docs/python.md, run as it stands on SDL's dummy
display: the window shows the figure's pixels exactly where the recipe puts
it and nothing else, where pygame.surfarray.make_surface would have shown it
transposed."""

import os
import re
import subprocess
import sys

import mueller_lyer
import numpy

from picture_check import assert_same_pixels

DOCUMENT = os.path.join(os.path.dirname(__file__), '..', '..', 'docs', 'python.md')

# Put before the recipe: its wait for a key keeps the screen as shown and
# then ends it, as a key would.
CAPTURE = '''
import numpy, pygame
def _shown(*arguments, **keywords):
    numpy.save("screen.npy", pygame.surfarray.array3d(pygame.display.get_surface()).transpose(1, 0, 2))
    return pygame.event.Event(pygame.QUIT)
pygame.event.wait = _shown
'''


def test_the_pygame_recipe_shows_the_figure_exactly(tmp_path):
    with open(DOCUMENT, encoding='utf-8') as file:
        [recipe] = [block for block in re.findall(r'^```python\n(.*?)^```', file.read(), re.MULTILINE | re.DOTALL)
                    if 'import pygame' in block]
    left, top = map(int, re.search(r'screen\.blit\(figure, \((\d+), (\d+)\)\)', recipe).groups())
    environment = {**os.environ, 'SDL_VIDEODRIVER': 'dummy', 'SDL_AUDIODRIVER': 'dummy',
                   'PYGAME_HIDE_SUPPORT_PROMPT': '1'}
    subprocess.run([sys.executable, '-B', '-c', CAPTURE + recipe], cwd=tmp_path, env=environment, check=True)
    screen = numpy.load(tmp_path / 'screen.npy')
    expected = numpy.full_like(screen, 255)
    picture = mueller_lyer.test_figure(kind='stacked', fin_angle=45)
    expected[top:top + 400, left:left + 400] = picture
    assert_same_pixels(screen, expected)

    # What the recipe warns of: make_surface takes the array's first index as x.
    import pygame
    os.environ.setdefault('PYGAME_HIDE_SUPPORT_PROMPT', '1')
    transposed = pygame.surfarray.array3d(pygame.surfarray.make_surface(picture)).transpose(1, 0, 2)
    assert numpy.array_equal(transposed, picture.transpose(1, 0, 2)) and not numpy.array_equal(transposed, picture)
