"""Settings that the tests draw: every kind and fin placement, bars and
frames, wide pens, colours that are not greys, texts as the window takes
them, the 32-bit limits, and fins where only exact extended arithmetic gives
the right pixels."""

LIMIT = 2**31 - 1

FIGURES = [
    {},
    *({'kind': kind, 'fins': fins, 'fin_length': 35, 'fin_angle': 40}
      for kind in ('inward', 'outward', 'stacked', 'brentano') for fins in ('both', 'top', 'bottom')),
    {'kind': 'brentano', 'fin_angle': 45},
    {'main_width': 40, 'frame_thickness': 5, 'frame_brightness': 128, 'fill_brightness': 200},
    {'kind': 'stacked', 'fin_thickness': 7, 'fin_brightness': 90, 'fin_length': 120, 'fin_angle': 60},
    {'kind': 'brentano', 'fin_brightness': 300, 'frame_brightness': -1, 'frame_thickness': 3},
    {'kind': 'outward', 'fin_angle': '$1E', 'main_length': '-300', 'fin_length': ' +70'},
    {'kind': 'brentano', **{name: LIMIT for name in ('main_length', 'main_width', 'frame_thickness',
                                                     'fin_thickness', 'fin_length', 'fin_angle', 'pair_gap')}},
    {'kind': 'stacked', **{name: -LIMIT - 1 for name in ('main_length', 'main_width', 'fin_length', 'fin_angle',
                                                         'pair_gap', 'fill_brightness')}},
    {'fin_length': 3, 'fin_angle': 60},
]

# The comparison's length and height, and the settings it shares.
COMPARISONS = [
    (50, 1, {}),
    (250, 1, {}),
    (150, 5, {'frame_thickness': 3, 'fill_brightness': 128, 'frame_brightness': 70}),
    (0, 1, {}),
    (LIMIT, -LIMIT - 1, {'frame_thickness': 9}),
    ('$FF', ' 30', {'fill_brightness': '0x7F', 'frame_thickness': 0}),
]


def label(settings):
    return ', '.join(f'{name}={value!r}' for name, value in settings.items()) or 'defaults'
