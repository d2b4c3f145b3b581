#!/usr/bin/env bash
# What a second game does with the engine and framework: install them into a fresh prefix, build
# the Hopper example from a clean copy outside this tree against the installed package, and play
# it headless with scripted input.
#   example-game.sh BUILD_DIR SOURCE_DIR [EXTRA_CXX_FLAGS]
set -euo pipefail
build="$1"; src="$2"; flags="${3:-}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "example game: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$tmp/prefix" --strip >/dev/null
for layer in common game app; do
  [ ! -e "$tmp/prefix/include/gaterunner/$layer" ] || fail "the game's own $layer/ was installed"
done
! grep -rlE '#include "(common|game|app)/' "$tmp/prefix/include" ||
  fail "the installed headers above include the game's own folders"

# pkg-config knows both libraries and their version.
export PKG_CONFIG_PATH="$tmp/prefix/lib/pkgconfig"
version="$(pkg-config --modversion gaterunner-framework)" || fail "pkg-config does not find gaterunner-framework"
grep -q "VERSION $version" "$src/CMakeLists.txt" || fail "pkg-config gives version $version"

cp -r "$src/examples/hopper" "$tmp/hopper"
cmake -S "$tmp/hopper" -B "$tmp/build" -G Ninja -DCMAKE_PREFIX_PATH="$tmp/prefix" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >"$tmp/configure.log" 2>&1 ||
  { cat "$tmp/configure.log"; fail "configure failed"; }
cmake --build "$tmp/build" >"$tmp/build.log" 2>&1 || { cat "$tmp/build.log"; fail "build failed"; }

# The bot hops to five points and then lets the cube fall: the run ends and the best is stored.
hopper="$tmp/build/hopper"
first="$("$hopper" --headless --frames 1200 --autoplay --until 5 --data-dir "$tmp/data")"
echo "$first"
line="$(grep -m1 -E '^hopper: run over, score [0-9]+ \(best [0-9]+\)$' <<<"$first")" ||
  fail "the bot's run never ended"
score="$(sed -E 's/.*score ([0-9]+) .*/\1/' <<<"$line")"
[ "$score" -ge 5 ] || fail "the bot scored $score, fewer than 5"
[ "$line" = "hopper: run over, score $score (best $score)" ] || fail "unexpected best in '$line'"

# Untouched, the cube drops into the first gap; the best of the last run is still there, and
# a tap on the game-over dialog starts the next run, which ends in the same way.
second="$("$hopper" --headless --frames 600 --tap 300 --data-dir "$tmp/data")"
echo "$second"
[ "$(grep -c "run over, score 1 (best $score)" <<<"$second")" -eq 2 ] ||
  fail "an untouched run, then another after the dialog's tap, should each end at 1 (best $score)"
