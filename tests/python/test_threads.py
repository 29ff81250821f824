"""The drawing releases the GIL and the module keeps no state: threads
drawing at once get exactly the arrays that one thread gets."""

import threading

import mueller_lyer
import numpy

from settings_table import COMPARISONS, FIGURES

ROUNDS = 10


def draw_all():
    return ([mueller_lyer.test_figure(**settings) for settings in FIGURES] +
            [mueller_lyer.comparison(length, height, **settings) for length, height, settings in COMPARISONS])


def test_four_threads_at_once_draw_what_one_draws():
    expected = draw_all()
    results = [[] for _ in range(4)]
    start = threading.Barrier(4)

    def work(result):
        start.wait()
        for _ in range(ROUNDS):
            result.append(draw_all())

    threads = [threading.Thread(target=work, args=(result,)) for result in results]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    for number, result in enumerate(results):
        assert len(result) == ROUNDS
        for arrays in result:
            differing = [i for i, (got, want) in enumerate(zip(arrays, expected)) if not numpy.array_equal(got, want)]
            assert not differing, f'thread {number}: drawings {differing} of the table differ'
