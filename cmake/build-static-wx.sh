#!/usr/bin/env bash
# Builds wxWidgets' base library (no GUI part) as static libraries from
# Debian's own source package of the version installed on this machine, and
# installs it into PREFIX. A finished installation is reused; the build runs
# once, under a lock, so builds that share the cache wait for each other
# instead of building twice.
#
#   build-static-wx.sh PREFIX SOURCE_PACKAGE VERSION
#
# PREFIX names the version and this script's recipe (LumoWx.cmake), so a
# changed recipe builds afresh beside the old one.
#
# The source is fetched with a private apt configuration: deb-src entries for
# the Debian mirrors that this machine's apt uses, with lists and caches of
# its own in the work folder. Of the machine's own apt configuration only the
# mirrors are taken; it, its lists and its caches are not changed. Parallel
# jobs: the CMAKE_BUILD_PARALLEL_LEVEL variable, else every processor.
set -euo pipefail
trap 'echo "build-static-wx: failed at line $LINENO: $BASH_COMMAND" >&2' ERR

prefix=$1
source_package=$2
version=$3
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

[ -f "$prefix/.complete" ] && exit 0

mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
[ -f "$prefix/.complete" ] && exit 0

work=$(mktemp -d "$prefix.work.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The Debian mirrors this machine's apt takes its packages from, as source
# entries. Only repositories whose release says Origin "Debian" are taken
# (and those whose release has not been downloaded, which cannot be told
# apart); a failed fetch of one of them is not fatal, the source is looked
# up in what could be fetched.
apt_dir="$work/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts"
apt-get indextargets --format '$(TARGET_OF) $(ORIGIN)|$(REPO_URI) $(RELEASE) $(COMPONENT)' 2>/dev/null |
  awk -F'|' '$1 == "deb Debian" || $1 == "deb " { print "deb-src " $2 }' | sort -u >"$apt_dir/sources.list" || true
if [ ! -s "$apt_dir/sources.list" ]; then
  echo "build-static-wx: this machine's apt configuration names no Debian mirror" >&2
  exit 1
fi
apt_options=(
  -o Dir::Etc::SourceList="$apt_dir/sources.list"
  -o Dir::Etc::SourceParts="$apt_dir/parts"
  -o Dir::State::Lists="$apt_dir/lists"
  -o Dir::Cache="$apt_dir/cache"
  -o Debug::NoLocking=1
)
# As root, apt drops to its own user for downloads, which cannot write into
# the work folder.
[ "$(id -u)" -eq 0 ] && apt_options+=(-o APT::Sandbox::User=root)

echo "build-static-wx: fetching $source_package $version from $(cut -d' ' -f2 "$apt_dir/sources.list" | sort -u | tr '\n' ' ')"
apt-get -q "${apt_options[@]}" update || echo "build-static-wx: some source lists could not be fetched" >&2
mkdir -p "$work/source"
(cd "$work/source" && apt-get -q "${apt_options[@]}" source "$source_package=$version")
tree=$(find "$work/source" -mindepth 1 -maxdepth 1 -type d | head -n 1)
[ -n "$tree" ] || { echo "build-static-wx: the source package did not unpack" >&2; exit 1; }

# Base library only, static, position-independent (for position-independent
# executables), each function in a section of its own so that programs keep
# only what they call, optimised for size: the library starts the programs
# and carries their diagnostics, nothing in it is time-critical.
#
# Left out is everything the programs do not use and that would make them
# larger or tie them to shared libraries: the command-line parser,
# translations and locales, stack traces and debug reports, wxVariant, font
# encodings, the adapters to the C++ standard streams (which would bring the
# C++ runtime's whole locale machinery into every program), networking,
# XML, LZMA and the secret store. Regular expressions use the bundled
# engine; zlib is the programs' own.
echo "build-static-wx: configuring and building with $jobs jobs"
mkdir -p "$work/build"
flags="-Os -fPIC -ffunction-sections -fdata-sections"
(cd "$work/build" && "$tree/configure" --prefix="$prefix" \
  --disable-gui --disable-shared --enable-unicode \
  --with-regex=builtin --with-zlib=sys --without-expat --without-liblzma --without-libcurl \
  --disable-cmdline --disable-intl --disable-xlocale --disable-backtrace --disable-debugreport \
  --disable-variant --disable-fontmap --disable-std_iostreams \
  --disable-sockets --disable-protocols --disable-url --disable-webrequest --disable-secretstore \
  CFLAGS="$flags" CXXFLAGS="$flags") >"$work/configure.log" 2>&1 ||
  { tail -n 30 "$work/configure.log" >&2; exit 1; }
make -C "$work/build" -j "$jobs" >"$work/make.log" 2>&1 || { tail -n 30 "$work/make.log" >&2; exit 1; }
make -C "$work/build" install DESTDIR="$work/stage" >"$work/install.log" 2>&1 ||
  { tail -n 30 "$work/install.log" >&2; exit 1; }

# Moved into place only when complete: an interrupted build leaves nothing
# that looks finished.
rm -rf "$prefix"
mv "$work/stage$prefix" "$prefix"
echo "$source_package $version" >"$prefix/.complete"
echo "build-static-wx: installed into $prefix"
