"""The wheel that the tests installed (tests/python/install-wheel) is one
that a package index accepts: its manylinux tag names the newest glibc
symbol version that its extension needs, read here from the extension with
readelf, and the extension needs nothing of the system but glibc, its C++
runtime linked in."""

import glob
import os
import re
import subprocess
import sys
import zipfile

import mueller_lyer
import pytest

VENV = os.environ.get('MUELLER_VENV')
# glibc's own libraries, the dynamic loader included.
GLIBC = re.compile(r'libc\.so\.6|libm\.so\.6|libdl\.so\.2|librt\.so\.1|libpthread\.so\.0|libresolv\.so\.2|'
                   r'libutil\.so\.1|ld-linux-x86-64\.so\.2')

pytestmark = pytest.mark.skipif(not VENV, reason='needs the wheel that install-wheel built (MUELLER_VENV)')


def readelf(path, *options):
    return subprocess.run(['readelf', '--wide', *options, path], capture_output=True, text=True, check=True).stdout


def test_the_wheel_is_tagged_manylinux_for_the_glibc_that_its_extension_needs(tmp_path):
    [wheel] = glob.glob(os.path.join(VENV + '.wheels', 'mueller_lyer-*.whl'))
    python = f'cp{sys.version_info.major}{sys.version_info.minor}'
    tag = re.fullmatch(rf'mueller_lyer-[0-9.]+-({python})-({python})-manylinux_2_([0-9]+)_x86_64\.whl',
                       os.path.basename(wheel))
    assert tag, os.path.basename(wheel)
    with zipfile.ZipFile(wheel) as archive:
        [metadata] = [name for name in archive.namelist() if name.endswith('.dist-info/WHEEL')]
        assert f'Tag: {python}-{python}-manylinux_2_{tag[3]}_x86_64' in archive.read(metadata).decode().splitlines()
        [extension] = [name for name in archive.namelist() if re.fullmatch(r'mueller_lyer/_engine\..*\.so', name)]
        archive.extract(extension, tmp_path)
    extension = str(tmp_path / extension)
    with open(extension, 'rb') as inside, open(mueller_lyer._engine.__file__, 'rb') as installed:
        assert inside.read() == installed.read(), 'the installed extension is not the wheel\'s'

    versions = re.findall(r'Name: (\S+)\s+Flags', readelf(extension, '--version-info'))
    needed = re.findall(r'\(NEEDED\)\s+Shared library: \[(.+)\]', readelf(extension, '--dynamic'))
    # No GLIBCXX_, CXXABI_ or GCC_: libstdc++ and libgcc are inside.
    assert versions and all(re.fullmatch(r'GLIBC_2\.[0-9]+(\.[0-9]+)?', version) for version in versions), versions
    assert needed and all(GLIBC.fullmatch(library) for library in needed), needed
    newest = max(int(version.split('.')[1]) for version in versions)
    assert int(tag[3]) == newest, f'tagged for glibc 2.{tag[3]}, needs 2.{newest}'
