"""mueller_lyer.analysis over data that the plugin itself recorded: its demo
study and a study whose last trials timed out with their figures hidden,
run in Chromium (demo_study/, made by demo_study/make-data), read from
jsPsych's CSV and JSON, summarised, plotted, and each trial's figure drawn
again."""

import inspect
import json
import math
import os
import re
import subprocess
import sys
import xml.etree.ElementTree

import mueller_lyer
import pandas
import pytest
from mueller_lyer import analysis
from PIL import Image

from picture_check import assert_same_pixels

HERE = os.path.dirname(os.path.abspath(__file__))
CSV = os.path.join(HERE, 'demo_study', 'demo-study.csv')
JSON = os.path.join(HERE, 'demo_study', 'demo-study.json')
with open(JSON, encoding='utf-8') as file:
    RECORDS = json.load(file)
TRIALS = [record for record in RECORDS if record['trial_type'] == 'mueller-lyer']
# An inward figure set to 137 and answered, then an inward and an outward
# figure from 160 whose figures stayed hidden until hidden_timeout_ms ended
# them.
TIMED_OUT_CSV = os.path.join(HERE, 'demo_study', 'hidden-timeout.csv')
TIMED_OUT_JSON = os.path.join(HERE, 'demo_study', 'hidden-timeout.json')
with open(TIMED_OUT_JSON, encoding='utf-8') as file:
    TIMED_OUT_RECORDS = json.load(file)
KINDS = ['inward', 'outward', 'stacked', 'brentano']
# Student's t at 97.5 % for one degree of freedom: tan(0.475 * pi).
T_ONE = math.tan(0.475 * math.pi)


def test_import_mueller_lyer_imports_neither_pandas_nor_matplotlib():
    script = ('import sys, mueller_lyer\n'
              'assert not {"pandas", "matplotlib", "scipy"} & set(sys.modules), sorted(sys.modules)\n'
              'from mueller_lyer import analysis\n'
              'assert "pandas" in sys.modules and "matplotlib" not in sys.modules\n')
    subprocess.run([sys.executable, '-B', '-c', script], check=True)


def test_csv_and_json_give_one_row_per_trial_and_equal_frames():
    from_csv, from_json = analysis.read_jspsych(CSV), analysis.read_jspsych(JSON)
    pandas.testing.assert_frame_equal(from_csv, from_json)
    pandas.testing.assert_frame_equal(analysis.read_jspsych(pandas.read_csv(CSV)), from_csv)
    pandas.testing.assert_frame_equal(analysis.read_jspsych(pandas.DataFrame(RECORDS)), from_csv)
    # The instructions' row and its column are gone; the trials in order.
    assert len(from_csv) == len(TRIALS) == 8 and 'view_history' not in from_csv
    assert from_csv['trial_index'].tolist() == [trial['trial_index'] for trial in TRIALS]
    assert list(from_csv.columns[:6]) == ['trial_type', 'trial_index', 'plugin_version', 'time_elapsed',
                                          'final_length', 'start_length']
    dtypes = from_csv.dtypes.astype(str).to_dict()
    assert {dtypes[name] for name in ('final_length', 'difference', 'main_length', 'fin_angle',
                                      'comparison_height')} == {'int64'}
    # rt may be missing (a trial that timed out): Int64 in every study.
    assert (dtypes['rt'], dtypes['device_pixel_ratio']) == ('Int64', 'float64')
    assert {dtypes[name] for name in ('kind', 'fins', 'layout', 'response_device', 'ended_by')} == {'category'}
    assert list(from_csv['kind'].cat.categories) == KINDS
    assert (from_csv['ended_by'].eq('response').all() and from_csv['layout'].eq('side_by_side').all() and
            from_csv['rt'].tolist() == [trial['rt'] for trial in TRIALS])
    for row, trial in zip(from_csv.itertuples(), TRIALS):
        assert row.steps == trial['steps'] and type(row.steps['lengths'][0]) is int
        # The steps end where the trial ended, one for each adjustment.
        assert row.steps['lengths'][-1] == row.final_length and len(row.steps['times']) == row.adjustments


def test_summarise_gives_each_kinds_n_and_mean_difference_as_worked_by_hand():
    summary = analysis.summarise(analysis.read_jspsych(CSV))
    assert list(summary.index) == KINDS and summary.index.name == 'kind'
    assert list(summary.columns) == ['n', 'n_timed_out', 'pse', 'mean_difference', 'sd_difference', 'ci95_low',
                                     'ci95_high', 'illusion_percent']
    for kind in KINDS:
        finals = [trial['final_length'] for trial in TRIALS if trial['kind'] == kind]
        differences = [final - 150 for final in finals]
        mean = sum(differences) / 2
        sd = math.sqrt(sum((value - mean) ** 2 for value in differences))
        row = summary.loc[kind]
        assert (row['n'], row['n_timed_out']) == (2, 0)
        assert (row['pse'], row['mean_difference']) == (sum(finals) / 2, mean)
        assert row['sd_difference'] == pytest.approx(sd)
        assert (row['ci95_low'], row['ci95_high']) == pytest.approx((mean - T_ONE * sd / math.sqrt(2),
                                                                     mean + T_ONE * sd / math.sqrt(2)))
        assert row['illusion_percent'] == pytest.approx(100 * mean / 150)


def test_summarise_by_other_columns_or_none():
    trials = analysis.read_jspsych(JSON)
    alone = analysis.summarise(trials, by=['kind', 'start_length'])
    assert list(alone.index) == [(kind, start) for kind in KINDS for start in (50, 250)]
    # A group of one trial has no spread and no interval.
    assert alone['n'].eq(1).all() and alone[['sd_difference', 'ci95_low', 'ci95_high']].isna().all().all()
    overall = analysis.summarise(trials, by=())
    assert overall['n'].tolist() == [8]
    assert overall['mean_difference'].tolist() == [sum(trial['difference'] for trial in TRIALS) / 8]
    assert analysis.summarise(trials, by='response_device').index.tolist() == ['keyboard']
    with pytest.raises(ValueError, match="^summarise: the data have no column 'knid'; they have trial_type, "):
        analysis.summarise(trials, by=['knid'])
    with pytest.raises(ValueError, match="^summarise: ended_by holds 'gave up', neither 'response' nor "):
        analysis.summarise(trials.assign(ended_by='gave up'))


def test_a_trial_that_timed_out_is_kept_and_counted_but_never_judged():
    from_csv, from_json = analysis.read_jspsych(TIMED_OUT_CSV), analysis.read_jspsych(TIMED_OUT_JSON)
    pandas.testing.assert_frame_equal(from_csv, from_json)
    assert from_csv['ended_by'].tolist() == ['response', 'hidden_timeout', 'hidden_timeout']
    assert from_csv['final_length'].tolist() == [137, 160, 160]
    # Where the plugin recorded null, a missing value, in the column's type.
    answered, timed_out = from_csv.iloc[0], from_csv.iloc[1:]
    assert (answered['layout'], answered['response_device']) == ('side_by_side', 'keyboard')
    assert from_csv['rt'].dtype == 'Int64' and from_csv['rt'].isna().tolist() == [False, True, True]
    assert timed_out[['layout', 'response_device']].isna().all().all()
    assert (timed_out['pixel_block'].eq(0).all() and timed_out['hidden_ms'].ge(500).all() and
            timed_out['steps'].tolist() == [{'lengths': [], 'times': []}] * 2)

    # By hand: inward's one answer, 137 against 150; outward never answered.
    summary = analysis.summarise(from_csv)
    assert list(summary.index) == ['inward', 'outward']
    assert summary[['n', 'n_timed_out']].values.tolist() == [[1, 1], [0, 1]]
    assert summary.loc['inward', ['pse', 'mean_difference']].tolist() == [137, -13]
    assert summary.loc['inward', 'illusion_percent'] == pytest.approx(-1300 / 150)
    assert summary.loc['outward'].drop(['n', 'n_timed_out']).isna().all()
    overall = analysis.summarise(from_json, by=())
    assert overall[['n', 'n_timed_out', 'mean_difference']].values.tolist() == [[1, 2, -13]]
    # A timed-out trial has no layout, so no group of layouts.
    assert analysis.summarise(from_csv, by='layout')[['n', 'n_timed_out']].values.tolist() == [[1, 0]]


def test_a_study_whose_every_trial_timed_out_reads_and_summarises_with_no_answer(tmp_path):
    # Each column of rt and response_device is empty: still there, in its type.
    unanswered = [record for record in TIMED_OUT_RECORDS if record['ended_by'] == 'hidden_timeout']
    (tmp_path / 'unanswered.json').write_text(json.dumps(unanswered), encoding='utf-8')
    with open(TIMED_OUT_CSV, encoding='utf-8') as file:
        header, *rows = file.read().splitlines(keepends=True)
    (tmp_path / 'unanswered.csv').write_text(header + ''.join(row for row in rows if '"hidden_timeout"' in row),
                                             encoding='utf-8')
    from_csv = analysis.read_jspsych(tmp_path / 'unanswered.csv')
    pandas.testing.assert_frame_equal(from_csv, analysis.read_jspsych(tmp_path / 'unanswered.json'))
    assert from_csv['rt'].dtype == 'Int64' and from_csv[['rt', 'response_device', 'layout']].isna().all().all()
    summary = analysis.summarise(from_csv, by=())
    assert summary[['n', 'n_timed_out']].values.tolist() == [[0, 2]]
    assert summary.drop(columns=['n', 'n_timed_out']).isna().all().all()


def test_data_recorded_before_ended_by_are_answered_trials():
    earlier = analysis.read_jspsych(pandas.DataFrame(without('ended_by', 'layout')))
    assert 'ended_by' not in earlier and 'layout' not in earlier
    pandas.testing.assert_frame_equal(analysis.summarise(earlier), analysis.summarise(analysis.read_jspsych(CSV)))


def test_plot_writes_a_png_or_an_svg_by_the_names_ending(tmp_path):
    summary = analysis.summarise(analysis.read_jspsych(CSV))
    analysis.plot(summary, tmp_path / 'illusion.png')
    with Image.open(tmp_path / 'illusion.png') as picture:
        assert picture.format == 'PNG' and picture.width > picture.height > 200
        # Ink, not a blank picture.
        assert picture.convert('L').getextrema()[0] < 64
    analysis.plot(summary, str(tmp_path / 'illusion.SVG'))
    text = (tmp_path / 'illusion.SVG').read_text(encoding='utf-8')
    assert xml.etree.ElementTree.fromstring(text).tag == '{http://www.w3.org/2000/svg}svg'
    # matplotlib writes its texts as paths; they stand in comments beside them.
    for label in ('comparison − main line (pixels)', 'kind', *KINDS, '-9.0 %'):
        assert f'<!-- {label} -->' in text or label in text, label
    assert '<dc:date>' not in text
    with pytest.raises(ValueError, match=r'^plot: .*illusion\.pdf must end in \.png or \.svg$'):
        analysis.plot(summary, tmp_path / 'illusion.pdf')
    with pytest.raises(ValueError, match='^plot: the summary has no column pse'):
        analysis.plot(summary.drop(columns='pse'), tmp_path / 'illusion.png')
    # A group that no one answered stands at 0 with its counts.
    analysis.plot(analysis.summarise(analysis.read_jspsych(TIMED_OUT_CSV)), tmp_path / 'timed-out.svg')
    text = (tmp_path / 'timed-out.svg').read_text(encoding='utf-8')
    for label in ('-8.7 %', 'n = 1', 'n = 0', '1 timed out'):
        assert f'<!-- {label} -->' in text, label
    assert 'nan' not in text


def test_a_trials_settings_draw_its_figures_again(renderer):
    # The data's names are the module's keywords (the comparison's length
    # and height its final_length and comparison_height) and the renderer's
    # options: the drawing from the trial's row, and the renderer's from its
    # columns by name, give the same pixels.
    trials = analysis.read_jspsych(CSV)
    for _, trial in trials.iterrows():
        figure, comparison = analysis.figure_settings(trial), analysis.comparison_settings(trial)
        assert set(figure) == set(inspect.signature(mueller_lyer.test_figure).parameters)
        assert set(comparison) == set(inspect.signature(mueller_lyer.comparison).parameters)
        options = {name: trial[name] for name in figure}
        assert_same_pixels(mueller_lyer.test_figure(**figure), renderer.pixels(**options))
        assert_same_pixels(mueller_lyer.comparison(**comparison),
                           renderer.pixels(image='comparison', length=trial['final_length'],
                                           height=trial['comparison_height'], **options))
    assert analysis.comparison_settings(trials.iloc[0], length=trials['start_length'][0])['length'] == \
        trials['start_length'][0]
    # A trial as jsPsych holds it, a dict.
    assert analysis.figure_settings(TRIALS[0]) == analysis.figure_settings(trials.iloc[0])


def without(*columns):
    return [{name: value for name, value in record.items() if name not in columns} for record in RECORDS]


def replaced(column, value):
    return [{**record, column: value} if record['trial_type'] == 'mueller-lyer' and record['trial_index'] == 3
            else record for record in RECORDS]


REFUSED = [
    ('empty.csv', '', 'is empty: it holds no jsPsych data'),
    ('blank.json', ' \n', 'is empty: it holds no jsPsych data'),
    ('other.csv', 'subject,response\n1,42\n', 'is not a jsPsych export: it has no trial_type column'),
    ('object.json', '{"trial_type": "mueller-lyer"}', "is not jsPsych's JSON: that is an array of the trials' objects"),
    ('broken.json', '[{"trial_type": ', 'is not jsPsych data: it begins as JSON but is not'),
    ('instructions.json', json.dumps(RECORDS[:1]), 'holds no trial of the plugin (trial_type "mueller-lyer")'),
    ('old.json', json.dumps(without('final_length')),
     "the plugin's trials lack the columns final_length, which this module reads: data of another version of "
     'the plugin (plugin_version 1.0.0)?'),
    ('steps.json', json.dumps(replaced('steps', {'lengths': [1, 2], 'times': [5]})),
     'the steps of trial 3 are not two lists of whole numbers'),
    ('text.json', json.dumps(replaced('final_length', 'long')),
     "the column final_length holds 'long' in trial 3, not a whole number"),
    ('kind.json', json.dumps(replaced('kind', 'sideways')),
     "the column kind holds 'sideways' in trial 3, not one of inward, outward, stacked, brentano"),
    ('null.json', json.dumps(replaced('rt', None)), 'the column rt is empty in trial 3, which ended by a response'),
    ('device.json', json.dumps(replaced('response_device', None)),
     'the column response_device is empty in trial 3, which ended by a response'),
    ('earlier.json', json.dumps([{**record, 'rt': None} if record['trial_index'] == 3 else record
                                 for record in without('ended_by')]),
     'the column rt is empty in trial 3, which ended by a response'),
    ('length.json', json.dumps(replaced('final_length', None)), 'the column final_length is empty in trial 3'),
    ('ended.json', json.dumps(replaced('ended_by', 'gave up')),
     "the column ended_by holds 'gave up' in trial 3, not one of response, hidden_timeout"),
]


@pytest.mark.parametrize('name, content, message', REFUSED, ids=[case[0] for case in REFUSED])
def test_read_jspsych_refuses_what_is_not_the_plugins_data(tmp_path, name, content, message):
    path = tmp_path / name
    path.write_text(content, encoding='utf-8')
    with pytest.raises(ValueError) as raised:
        analysis.read_jspsych(path)
    assert str(raised.value).startswith(str(path)) and message in str(raised.value), str(raised.value)


def test_the_readmes_worked_example_prints_what_it_says(tmp_path):
    with open(os.path.join(HERE, '..', '..', 'python', 'README.md'), encoding='utf-8') as file:
        readme = file.read()
    [example] = [block for block in re.findall(r'^```python\n(.*?)^```', readme, re.MULTILINE | re.DOTALL)
                 if 'read_jspsych' in block]
    [printed] = re.findall(r'^```text\n(.*?)^```', readme, re.MULTILINE | re.DOTALL)
    (tmp_path / 'demo-study.csv').write_bytes(open(CSV, 'rb').read())
    run = subprocess.run([sys.executable, '-B', '-c', example], cwd=tmp_path, capture_output=True, text=True,
                         check=True)
    assert run.stdout.split() == printed.split()
    assert (tmp_path / 'illusion.png').stat().st_size > 0
