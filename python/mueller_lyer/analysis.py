"""A study's data turned into the illusion's size: the trials of the jsPsych
plugin read from the study's export, summarised per condition and plotted.

- read_jspsych(): the plugin's trials of a jsPsych export (CSV or JSON), one
  row each, every column of its own type, `steps` parsed.
- summarise(): per condition, of the trials that the observer answered,
  the point of subjective equality and the mean difference from the main
  line with its 95 % confidence interval, and how many trials ended
  unanswered by the study's hidden_timeout_ms.
- plot(): that summary as a picture, PNG or SVG.
- figure_settings(), comparison_settings(): a trial's keywords for
  test_figure() and comparison(), which draw what the trial showed.

    from mueller_lyer import analysis

    trials = analysis.read_jspsych('study.csv')
    summary = analysis.summarise(trials, by=['kind'])
    analysis.plot(summary, 'illusion.png')

It needs pandas, and matplotlib for plot() and SciPy for the intervals:
the extra "analysis" (pip install 'mueller-lyer[analysis]'; on Debian,
python3-pandas, python3-matplotlib and python3-scipy). `import mueller_lyer`
alone imports none of them.
"""

from __future__ import annotations

import io
import json
import os
from typing import TYPE_CHECKING, Any, Dict, Iterable, List, Mapping, Optional, Tuple, Union

from . import _COMPARISON, _FIGURE, _calls

try:
    import pandas
except ImportError as missing:
    raise ImportError("mueller_lyer.analysis needs pandas: pip install 'mueller-lyer[analysis]' "
                      '(on Debian, apt install python3-pandas python3-matplotlib python3-scipy)',
                      name=missing.name) from missing

if TYPE_CHECKING:
    import matplotlib.figure

__all__ = ['comparison_settings', 'figure_settings', 'plot', 'read_jspsych', 'summarise']

_PathName = Union[str, bytes, 'os.PathLike[str]', 'os.PathLike[bytes]']

# The plugin's trial_type.
_PLUGIN = 'mueller-lyer'

# How a trial ended: by the observer's response, or unanswered when its
# figures stayed hidden for the study's hidden_timeout_ms.
_ENDINGS = _RESPONSE, _TIMED_OUT = ('response', 'hidden_timeout')

# What jsPsych records of every trial, and what the plugin records of its
# own, each with its type: the columns that read_jspsych() needs and
# orders first. A choice is the tuple of its words, in the plugin's order.
# The figure's settings follow, one column for each keyword of comparison()
# but its length (the observer's to adjust), named by the setting's script
# name with "_" for "-" (main_length, comparison_height). The plugin's
# data table (its info's `data`) holds the same names, types and choices.
_JSPSYCH = {'trial_type': 'str', 'trial_index': 'int', 'plugin_version': 'str', 'time_elapsed': 'int'}
_TRIAL: Dict[str, Union[str, Tuple[str, ...]]] = {
    'final_length': 'int', 'start_length': 'int', 'adjustments': 'int', 'rt': 'int', 'difference': 'int',
    'steps': 'steps', 'device_pixel_ratio': 'float', 'pixel_block': 'int', 'layout': ('side_by_side', 'stacked'),
    'hidden_ms': 'int', 'response_device': ('keyboard', 'mouse', 'touch', 'pen'),
    'ended_by': _ENDINGS}
# Where the plugin records null: a trial that ended without a response (its
# figures hidden for hidden_timeout_ms) has no rt and no device, and figures
# hidden when it ended no layout.
_NULLABLE = {'rt', 'layout', 'response_device'}
# What a trial that ended by a response always has.
_ANSWERED = ('rt', 'response_device')
# The columns that the plugin's earlier data lack: read where they are.
# Before ended_by, every trial ended by a response.
_LATER = {'layout', 'ended_by'}
# The keyword whose value is the trial's answer, not a setting of the trial.
_ADJUSTED = 'length'


def _data_name(field: _calls.Field) -> str:
    return field.script.replace('-', '_')


_SETTINGS = [*_FIGURE, *(field for field in _COMPARISON if field not in _FIGURE and field.keyword != _ADJUSTED)]
_COLUMNS: Dict[str, Union[str, Tuple[str, ...]]] = {
    **_JSPSYCH, **_TRIAL, **{_data_name(field): field.words or 'int' for field in _SETTINGS}}


def _load(source: Union[_PathName, pandas.DataFrame]) -> Tuple[pandas.DataFrame, str]:
    """The export as a DataFrame, and the name that messages give it."""
    if isinstance(source, pandas.DataFrame):
        return source, 'the DataFrame'
    name = os.fsdecode(source)
    with open(source, 'rb') as file:
        text = file.read().decode('utf-8-sig')
    if not text.strip():
        raise ValueError(f'{name} is empty: it holds no jsPsych data')
    # jsPsych's JSON is an array of the trials' objects; its CSV begins with
    # the columns' names.
    if text.lstrip()[0] in '[{':
        try:
            records = json.loads(text)
        except json.JSONDecodeError as error:
            raise ValueError(f'{name} is not jsPsych data: it begins as JSON but is not ({error})') from None
        if not isinstance(records, list) or not all(isinstance(record, dict) for record in records):
            raise ValueError(f"{name} is not jsPsych's JSON: that is an array of the trials' objects")
        return pandas.DataFrame.from_records(records), name
    try:
        return pandas.read_csv(io.StringIO(text)), name
    except (pandas.errors.ParserError, pandas.errors.EmptyDataError) as error:
        raise ValueError(f'{name} is not jsPsych data: {error}') from None


def _steps(cell: Any, trial: object, name: str) -> Dict[str, List[int]]:
    # In CSV, jsPsych writes the object as its JSON; in JSON it is the object.
    steps = json.loads(cell) if isinstance(cell, str) else cell
    if not (isinstance(steps, dict) and isinstance(steps.get('lengths'), list) and
            isinstance(steps.get('times'), list) and len(steps['lengths']) == len(steps['times']) and
            # The types of all the numbers at C's speed: a study has
            # hundreds of thousands of steps.
            {*map(type, steps['lengths']), *map(type, steps['times'])} <= {int}):
        raise ValueError(f'{name}: the steps of trial {trial} are not two lists of whole numbers, lengths and times, '
                         f'of one length: {cell!r:.80}')
    return {'lengths': steps['lengths'], 'times': steps['times']}


def _typed(column: pandas.Series, kind: Union[str, Tuple[str, ...]], name: str,
           trials: pandas.Series) -> pandas.Series:
    """The column in its type; `trials` are the rows' trial_index. Where the
    plugin may record null, an empty cell is a missing value: pandas.NA in
    an Int64 column, NaN in a categorical one."""
    if kind == 'steps':
        return pandas.Series([_steps(cell, trial, name) for cell, trial in zip(column, trials)], index=column.index,
                             name=column.name, dtype=object)
    empty = column.isna()
    if empty.any() and column.name not in _NULLABLE:
        raise ValueError(f'{name}: the column {column.name} is empty in trial {trials[empty].iloc[0]}')
    if kind == 'str':
        return column.astype(str)
    if isinstance(kind, tuple):
        words = column.astype(str).where(~empty)
        other = ~words.isin(kind) & ~empty
        if other.any():
            raise ValueError(f"{name}: the column {column.name} holds {words[other].iloc[0]!r} in trial "
                             f"{trials[other].iloc[0]}, not one of {', '.join(kind)}")
        return pandas.Series(pandas.Categorical(words, categories=kind), index=column.index, name=column.name)
    number = pandas.to_numeric(column, errors='coerce').astype('float64')
    # NaN and the infinities are not below infinity.
    wrong = ~(number.abs() < float('inf')) & ~empty
    if kind == 'int':
        wrong |= ~number.eq(number.round()) & ~empty
    if wrong.any():
        raise ValueError(f'{name}: the column {column.name} holds {column[wrong].iloc[0]!r} in trial '
                         f"{trials[wrong].iloc[0]}, not {'a whole number' if kind == 'int' else 'a number'}")
    if kind == 'float':
        return number
    # A column that may lack a value is Int64 whether or not it does, so
    # that its type does not depend on the study's trials.
    return number.astype('Int64' if column.name in _NULLABLE else 'int64')


def _answered(data: pandas.DataFrame) -> pandas.Series:
    """Whether each trial ended by a response: all of them in data recorded
    before ended_by."""
    if 'ended_by' not in data.columns:
        return pandas.Series(True, index=data.index)
    return data['ended_by'] == _RESPONSE


def read_jspsych(source: Union[_PathName, pandas.DataFrame]) -> pandas.DataFrame:
    """The trials of the plugin in a jsPsych study's data, one row each.

    Parameters
    ----------
    source : str, bytes, path-like or pandas.DataFrame
        A file that holds jsPsych's CSV or JSON export of the study
        (jsPsych.data.get().csv() or .json(), or localSave), told apart by
        its first character, or those data as a DataFrame.

    Returns
    -------
    pandas.DataFrame
        One row for each trial whose trial_type is "mueller-lyer", in the
        study's order, other plugins' rows and the columns that only they
        fill left out. jsPsych's own columns (trial_type, trial_index,
        plugin_version, time_elapsed) come first, then the plugin's
        (final_length, start_length, adjustments, rt, difference, steps,
        device_pixel_ratio, pixel_block, layout, hidden_ms, response_device,
        ended_by), then the figure's settings by their keywords (main_length
        ... fins, comparison_height), then any others as they stand. Whole
        numbers are int64 and rt Int64, device_pixel_ratio float64, the
        choices (layout, response_device, ended_by, kind, fins) categorical
        in the order of their words, and `steps` a dict of two lists of int,
        "lengths" and "times". A CSV file and a JSON file of the same study
        give equal frames.

        A trial whose figures stayed hidden for the study's
        hidden_timeout_ms ended without a response: its ended_by is
        "hidden_timeout", and its rt and response_device are missing
        (pandas.NA, NaN), as its layout is wherever the figures were hidden
        when the trial ended. Data recorded before the plugin had ended_by
        and layout lack those columns; their trials all ended by a response.

    Raises
    ------
    ValueError
        The file is empty or not jsPsych data, it holds no trial of the
        plugin, or its trials lack a column that the plugin records (data of
        another version of the plugin), hold a value of another type, or a
        trial that ended by a response lacks its rt or response_device; the
        message names the file and what is missing.
    OSError
        The file cannot be read.
    """
    frame, name = _load(source)
    if 'trial_type' not in frame.columns:
        raise ValueError(f'{name} is not a jsPsych export: it has no trial_type column')
    trials = frame[frame['trial_type'] == _PLUGIN].reset_index(drop=True)
    if trials.empty:
        raise ValueError(f'{name} holds no trial of the plugin (trial_type "{_PLUGIN}")')
    # The columns that only other plugins fill go; the plugin's own stay,
    # even empty (an rt where every trial timed out).
    trials = trials[[column for column in trials.columns if column in _COLUMNS or trials[column].notna().any()]]
    missing = [column for column in _COLUMNS if column not in trials.columns and column not in _LATER]
    if missing:
        versions = ', '.join(sorted(map(str, trials['plugin_version'].unique()))) \
            if 'plugin_version' in trials.columns else 'none given'
        raise ValueError(f"{name}: the plugin's trials lack the columns {', '.join(missing)}, which this module "
                         f'reads: data of another version of the plugin (plugin_version {versions})?')
    number = trials['trial_index'] if trials['trial_index'].notna().all() else pandas.Series(trials.index)
    typed = pandas.DataFrame({column: _typed(trials[column], kind, name, number)
                              for column, kind in _COLUMNS.items() if column in trials.columns})
    answered = _answered(typed)
    for column in _ANSWERED:
        empty = answered & typed[column].isna()
        if empty.any():
            raise ValueError(f'{name}: the column {column} is empty in trial {number[empty].iloc[0]}, '
                             'which ended by a response')
    others = [column for column in trials.columns if column not in _COLUMNS]
    return pandas.concat([typed, trials[others]], axis='columns')


_SUMMARY = ['n', 'n_timed_out', 'pse', 'mean_difference', 'sd_difference', 'ci95_low', 'ci95_high',
            'illusion_percent']


def summarise(data: pandas.DataFrame, by: Union[str, Iterable[str]] = ('kind',)) -> pandas.DataFrame:
    """The illusion's size for each group of trials, from the trials that
    the observer answered.

    Parameters
    ----------
    data : pandas.DataFrame
        Trials as read_jspsych() gives them: final_length, difference and
        main_length are used, and ended_by where it is there. A trial that
        ended by hidden_timeout_ms (ended_by "hidden_timeout") was never
        judged: its final length is where the comparison happened to stand.
        It is counted in n_timed_out, and nothing else of it is used. Data
        without ended_by (recorded before the plugin had hidden_timeout_ms)
        are answered trials alone.
    by : str or sequence of str, default ('kind',)
        The columns whose values make a group (a condition); none for all
        trials together. A trial whose value of one of them is missing (the
        layout of a trial whose figures were hidden when it ended) is in no
        group.

    Returns
    -------
    pandas.DataFrame
        One row for each group that has trials, answered or not, indexed by
        the groups' values in their order (a choice in the order of its
        words), with the columns: n, the number of answered trials;
        n_timed_out, the number of trials that ended by hidden_timeout_ms;
        then of the answered trials: pse, the point of subjective equality,
        the mean final length; mean_difference, the mean of final_length -
        main_length; sd_difference, its standard deviation (n - 1 in the
        denominator); ci95_low and ci95_high, the 95 % confidence interval
        of mean_difference by Student's t with n - 1 degrees of freedom
        (NaN for a group of one); illusion_percent, the mean of the
        differences as percentages of their main lengths (NaN where a main
        length is 0). A group whose trials all timed out has n 0 and NaN
        for the rest. All in pixels but the counts and the percentage.

    Raises
    ------
    ValueError
        A column of `by`, or one that the summary needs, is not in `data`,
        or ended_by holds another value than "response" or
        "hidden_timeout"; the message names it.
    """
    columns = [by] if isinstance(by, str) else list(by)
    for column in [*columns, 'final_length', 'difference', 'main_length']:
        if column not in data.columns:
            raise ValueError(f"summarise: the data have no column {column!r}; "
                             f"they have {', '.join(map(str, data.columns))}")
    answered = _answered(data)
    timed_out = data['ended_by'] == _TIMED_OUT if 'ended_by' in data.columns else ~answered
    other = ~(answered | timed_out)
    if other.any():
        raise ValueError(f"summarise: ended_by holds {data['ended_by'][other].iloc[0]!r}, "
                         f"neither {_RESPONSE!r} nor {_TIMED_OUT!r}")
    # An unanswered trial's numbers are missing values, which the means and
    # deviations leave out.
    main = data['main_length'].astype('float64').where(answered)
    difference = data['difference'].astype('float64').where(answered)
    values = pandas.DataFrame({
        'answered': answered, 'timed_out': timed_out,
        'final_length': data['final_length'].astype('float64').where(answered),
        'difference': difference,
        'percent': 100 * difference / main.where(main != 0),
    })
    keys = [data[column] for column in columns] if columns else [pandas.Series(0, index=data.index)]
    # Every combination of a choice's words, in their order, then only those
    # that have trials: pandas 1.5 gives observed groups in the order that
    # they appear instead.
    groups = values.groupby(keys, observed=False, sort=True)
    kept = groups.size() > 0
    n = groups['answered'].sum()[kept].astype('int64')
    mean = groups['difference'].mean()[kept]
    sd = groups['difference'].std(ddof=1)[kept]
    half = _t975(n - 1) * sd / n.pow(0.5)
    summary = pandas.DataFrame({
        'n': n, 'n_timed_out': groups['timed_out'].sum()[kept].astype('int64'),
        'pse': groups['final_length'].mean()[kept], 'mean_difference': mean,
        'sd_difference': sd, 'ci95_low': mean - half, 'ci95_high': mean + half,
        'illusion_percent': groups['percent'].mean()[kept],
    }, columns=_SUMMARY)
    return summary if columns else summary.reset_index(drop=True)


def _t975(freedom: pandas.Series) -> pandas.Series:
    """Student's t at 97.5 %, for each number of degrees of freedom (NaN for
    none or fewer)."""
    try:
        from scipy.special import stdtrit
    except ImportError as missing:
        raise ImportError("summarise() needs SciPy for Student's t: pip install 'mueller-lyer[analysis]' "
                          '(on Debian, apt install python3-scipy)', name=missing.name) from missing
    return pandas.Series(stdtrit(freedom.where(freedom > 0).astype('float64'), 0.975), index=freedom.index)


def plot(summary: pandas.DataFrame, path: _PathName) -> 'matplotlib.figure.Figure':
    """The illusion per condition as a picture: each group's mean
    difference from the main line with its 95 % confidence interval, its
    percentage of the main line, its n and any trials that timed out beside
    it, over a line at 0 (no illusion).

    Parameters
    ----------
    summary : pandas.DataFrame
        As summarise() gives it.
    path : str, bytes or path-like
        The picture's file: a PNG for a name ending in .png, an SVG for .svg
        (in any case).

    Returns
    -------
    matplotlib.figure.Figure
        The figure, for a caller who wants to change it and save it again.

    Raises
    ------
    ValueError
        The name ends in neither .png nor .svg, or the summary lacks a
        column of summarise()'s.
    """
    name = os.fsdecode(path)
    suffix = os.path.splitext(name)[1].lower()
    if suffix not in ('.png', '.svg'):
        raise ValueError(f'plot: {name} must end in .png or .svg')
    missing = [column for column in _SUMMARY if column not in summary.columns]
    if missing:
        raise ValueError(f"plot: the summary has no column {', '.join(missing)}: give it what summarise() gives")
    try:
        from matplotlib.figure import Figure
    except ImportError as error:
        raise ImportError("plot() needs matplotlib: pip install 'mueller-lyer[analysis]' "
                          '(on Debian, apt install python3-matplotlib)', name=error.name) from error

    labels = [', '.join(map(str, key)) if isinstance(key, tuple) else str(key) for key in summary.index]
    places = list(range(len(summary)))
    mean = summary['mean_difference']
    # A group of one has no interval: its point stands alone.
    below = (mean - summary['ci95_low']).fillna(0)
    above = (summary['ci95_high'] - mean).fillna(0)
    # A Figure of its own, not pyplot's: no window, no global state; never
    # narrower than four groups, where the title fits.
    figure = Figure(figsize=(1.6 + 1.1 * max(len(summary), 4), 4.2), layout='constrained')
    axes = figure.subplots()
    axes.axhline(0, color='0.5', linewidth=1, zorder=1)
    axes.errorbar(places, mean, yerr=[below, above], fmt='o', color='black', ecolor='black', capsize=5,
                  markersize=7, zorder=2)
    for place, value, percent, count, timed_out in zip(places, mean, summary['illusion_percent'], summary['n'],
                                                       summary['n_timed_out']):
        # A group that no one answered has no point: its counts stand at 0.
        lines = [f'{percent:+.1f} %'] if percent == percent else []
        lines.append(f'n = {count}')
        if timed_out:
            lines.append(f'{timed_out} timed out')
        axes.annotate('\n'.join(lines), (place, value if value == value else 0), xytext=(10, 0),
                      textcoords='offset points', va='center', fontsize=9)
    axes.set_xticks(places, labels)
    axes.set_xlim(-0.6, len(summary) - 0.4)
    names = [str(level) for level in summary.index.names if level is not None]
    axes.set_xlabel(', '.join(names) if names else 'all trials')
    axes.set_ylabel('comparison − main line (pixels)')
    axes.set_title('Illusion per condition: mean and 95 % confidence interval', fontsize=11)
    # No date in an SVG, so that the same summary gives the same file.
    figure.savefig(path, format=suffix[1:], metadata={'Date': None} if suffix == '.svg' else None)
    return figure


def _setting(value: Any) -> Union[int, str]:
    # numpy's integers as int, a categorical's word as its str.
    return value if isinstance(value, str) else int(value)


def figure_settings(trial: Mapping[str, Any]) -> Dict[str, Any]:
    """The keywords of test_figure() that draw the test figure of a trial.

    Parameters
    ----------
    trial : pandas.Series or mapping
        A row of read_jspsych() (or a trial's data as jsPsych holds them):
        each keyword's value is the column of the same name.

    Returns
    -------
    dict
        mueller_lyer.test_figure(**figure_settings(trial)) draws the
        figure that the trial showed, pixel for pixel.
    """
    return {field.keyword: _setting(trial[_data_name(field)]) for field in _FIGURE}


def comparison_settings(trial: Mapping[str, Any], length: Optional[int] = None) -> Dict[str, Any]:
    """The keywords of comparison() that draw a trial's comparison line.

    Parameters
    ----------
    trial : pandas.Series or mapping
        A row of read_jspsych(): the height is its comparison_height, the
        frame and fill its settings of the same names.
    length : int, optional
        The comparison's length; by default the trial's final_length, the
        line as the observer left it (start_length: as it began).

    Returns
    -------
    dict
        mueller_lyer.comparison(**comparison_settings(trial)) draws the
        comparison line, pixel for pixel.
    """
    chosen = trial['final_length'] if length is None else length
    return {field.keyword: _setting(chosen if field.keyword == _ADJUSTED else trial[_data_name(field)])
            for field in _COMPARISON}

