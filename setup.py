"""Builds the Python module mueller_lyer with the project's own CMake build,
as pybind11's CMake example does: the engine, the file writer and the
extension compiled for the Python that runs the build, and the Python layer
written from the window's settings table. The package folder that CMake
installs is the wheel's contents. The metadata is in pyproject.toml; the
version is the project's, from CMakeLists.txt."""

import gzip
import os
import platform as platform_module
import re
import shutil
import subprocess
import sys
import tarfile
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext
from setuptools.command.sdist import sdist
try:
    from setuptools.command.bdist_wheel import bdist_wheel  # setuptools 70.1 and later
except ImportError:
    try:
        from wheel.bdist_wheel import bdist_wheel
    except ImportError:
        # An sdist needs no wheel; a wheel's build then fails with pip's
        # "invalid command 'bdist_wheel'", after this.
        print("setup.py: the package 'wheel' is missing, so no wheel can be built: install it (Debian's "
              'python3-wheel, in a venv made with --system-site-packages), or let pip fetch it', file=sys.stderr)
        bdist_wheel = None

SOURCE = Path(__file__).resolve().parent


def project_version():
    text = (SOURCE / 'CMakeLists.txt').read_text(encoding='utf-8')
    return re.search(r'project\(\w+ VERSION ([0-9.]+)', text).group(1)


def project_libraries():
    """The folders of the libraries that CMakeLists.txt adds for every build,
    the module's alone included."""
    text = (SOURCE / 'CMakeLists.txt').read_text(encoding='utf-8')
    return re.search(r'foreach\(library ([\w ]+)\)', text).group(1).split()


class CMakeBuild(build_ext):
    """The extension and the rest of the package, built and installed by
    CMake into the folder where setuptools expects the extension."""

    def build_extension(self, extension):
        import pybind11  # a build requirement, so only here

        build = Path(self.build_temp).resolve() / 'cmake'
        # .../mueller_lyer/_engine.*.so: the package's root is two up.
        root = Path(self.get_ext_fullpath(extension.name)).resolve().parent.parent
        configure = ['cmake', '-S', str(SOURCE), '-B', str(build), '-DMUELLER_PYTHON_PACKAGE=ON',
                     # The same optimisation as the release build that the
                     # tests run; the debug information is stripped below.
                     '-DCMAKE_BUILD_TYPE=RelWithDebInfo',
                     f'-DPython3_EXECUTABLE={sys.executable}', f'-Dpybind11_DIR={pybind11.get_cmake_dir()}',
                     '-DMUELLER_PYTHON_INSTALL_DIR:STRING=.']
        if shutil.which('ninja'):
            configure += ['-G', 'Ninja']
        subprocess.run(configure, check=True)
        subprocess.run(['cmake', '--build', str(build), '--target', 'mueller_lyer_module', '--parallel'], check=True)
        subprocess.run(['cmake', '--install', str(build), '--component', 'python', '--prefix', str(root), '--strip'],
                       check=True)


# The libraries of glibc itself, which every glibc system has, the dynamic
# loader included: a manylinux wheel may need these and no other.
GLIBC_LIBRARIES = re.compile(r'(libc\.so\.6|libm\.so\.6|libdl\.so\.2|librt\.so\.1|libpthread\.so\.0|'
                             r'libresolv\.so\.2|libutil\.so\.1|ld-linux-[\w-]+\.so\.[0-9]+)')


def glibc_needed(extension):
    """The newest glibc that the extension's symbol versions ask for, as
    (2, minor), or None where it needs a library besides glibc's (a C++
    runtime of its own, when another compiler built it). objdump comes with
    the linker that built it."""
    report = subprocess.run(['objdump', '-p', str(extension)], check=True, capture_output=True, text=True).stdout
    needed = re.findall(r'^\s+NEEDED\s+(\S+)$', report, re.MULTILINE)
    versions = re.findall(r'^\s+0x[0-9a-f]+ 0x[0-9a-f]+ [0-9]+ (\S+)$', report, re.MULTILINE)
    if not all(GLIBC_LIBRARIES.fullmatch(library) for library in needed) or \
            not all(re.fullmatch(r'GLIBC_2\.[0-9]+(\.[0-9]+)?', version) for version in versions):
        return None
    # Without any symbol version, manylinux2014's glibc, the oldest that
    # today's tools build for.
    return max((tuple(map(int, version[6:].split('.')[:2])) for version in versions), default=(2, 17))


class ReproducibleSdist(sdist):
    """With SOURCE_DATE_EPOCH set, an sdist whose bytes depend on the files'
    contents alone: members in name order, that time on each and in the
    gzip header, no owner, modes 644 and 755 by the executable bit."""

    def make_release_tree(self, base_dir, files):
        # Every library's folder, which the module's build configures,
        # besides what MANIFEST.in names.
        libraries = [str(path.relative_to(SOURCE)) for library in project_libraries()
                     for path in (SOURCE / library).rglob('*')
                     if path.is_file() and '__pycache__' not in path.parts]
        super().make_release_tree(base_dir, sorted(set(files) | set(libraries)))

    def make_archive(self, base_name, format, root_dir=None, base_dir=None, owner=None, group=None):
        epoch = os.environ.get('SOURCE_DATE_EPOCH')
        if format != 'gztar' or epoch is None:
            return super().make_archive(base_name, format, root_dir, base_dir, owner, group)

        def normalised(member):
            member.mtime = int(epoch)
            member.uid = member.gid = 0
            member.uname = member.gname = ''
            member.mode = 0o755 if member.isdir() or member.mode & 0o100 else 0o644
            return member

        archive = base_name + '.tar.gz'
        with open(archive, 'wb') as raw, \
                gzip.GzipFile(filename='', mode='wb', fileobj=raw, mtime=int(epoch)) as compressed, \
                tarfile.open(fileobj=compressed, mode='w', format=tarfile.PAX_FORMAT) as tar:
            tar.add(os.path.join(root_dir or '', base_dir or ''), arcname=base_dir, filter=normalised)
        return archive


COMMANDS = {'build_ext': CMakeBuild, 'sdist': ReproducibleSdist}
if bdist_wheel is not None:
    class ManylinuxWheel(bdist_wheel):
        """A wheel that a package index accepts: tagged manylinux_2_N (PEP 600)
        for N the newest glibc symbol version that its extension needs, which
        the build links with libstdc++ and libgcc inside (python/CMakeLists.txt).
        Where the extension needs more of the system than glibc, the wheel keeps
        the tag of this machine alone, linux_x86_64, and says so."""

        def get_tag(self):
            python, abi, platform = super().get_tag()
            if platform.startswith('linux_') and platform_module.libc_ver()[0] == 'glibc':
                build_ext = self.get_finalized_command('build_ext')
                extension = build_ext.get_ext_fullpath(build_ext.extensions[0].name)
                glibc = glibc_needed(extension)
                if glibc is None:
                    print(f'setup.py: {extension} needs libraries besides glibc: the wheel is tagged {platform}, '
                          'for this machine only', file=sys.stderr)
                else:
                    platform = f'manylinux_{glibc[0]}_{glibc[1]}_{platform[len("linux_"):]}'
            return python, abi, platform

    COMMANDS['bdist_wheel'] = ManylinuxWheel

setup(
    version=project_version(),
    # The package's files come from CMake (build_extension), none from here.
    packages=[],
    ext_modules=[Extension('mueller_lyer._engine', sources=[])],
    cmdclass=COMMANDS,
)
