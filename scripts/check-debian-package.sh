#!/usr/bin/env bash
# Proves that the Debian package installs and starts on a fresh machine:
#   scripts/check-debian-package.sh [PACKAGE.deb]      (default: built by scripts/package-debian.sh)
# makes a minimal Debian system of this machine's release with debootstrap, installs the package
# there with apt (its declared dependencies only, no recommended packages) and starts both
# programs in it: --version of each; zandorim-cli check, picture, draw and reach on an installed
# example; the workbench on the offscreen platform; then, with Xvfb (installed only after the
# checks before, so that its libraries hide no missing dependency), the workbench opening an
# installed example on a real X display, a screenshot of it, and Exit by Alt+F4 and Enter.
# Ends with PASS (exit 0) or FAIL (exit 1); the logs and the screenshot stay in
# build-package/fresh-system/. Needs root and Debian's package servers, so it is no part of
# ./dev test or CI. KEEP=1 keeps the fresh system (its folder is printed).
set -euo pipefail
cd "$(dirname "$0")/.."

[[ $(id -u) -eq 0 ]] || { echo "check-debian-package: run it as root (debootstrap and chroot)" >&2; exit 2; }
for tool in debootstrap python3; do
  command -v "$tool" >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$tool" >/dev/null
done

if [[ $# -ge 1 ]]; then
  package=$(realpath "$1")
else
  scripts/package-debian.sh >/dev/null
  package=$(realpath "$(ls build-package/zandorim_*.deb | head -n 1)")
fi
version=$(dpkg-deb -f "$package" Version)
release=$(. /etc/os-release && echo "$VERSION_CODENAME")
out=build-package/fresh-system
rm -rf "$out" && mkdir -p "$out"
out=$(realpath "$out")
root=$(mktemp -d /var/tmp/zandorim-fresh.XXXXXX)

cleanup() {
  umount "$root/proc" 2>/dev/null || umount -l "$root/proc" 2>/dev/null || true
  if [[ "${KEEP:-0}" == 1 ]]; then
    echo "the fresh system stays in $root"
  elif findmnt -rn -o TARGET | grep -q "^$root"; then
    echo "left $root: something is still mounted in it" >&2
  else
    rm -rf "$root"
  fi
}
trap cleanup EXIT

# Runs a command in the fresh system with a clean environment, as a user's shell would.
inside() {
  chroot "$root" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin HOME=/root LANG=C.UTF-8 \
    XDG_RUNTIME_DIR=/run/user/0 DEBIAN_FRONTEND=noninteractive "$@"
}

failures=0
# check NAME COMMAND...: runs the command, its output into NAME.log; a failure is counted and shown.
check() {
  local name=$1
  shift
  if "$@" >"$out/$name.log" 2>&1; then
    echo "ok    $name"
  else
    echo "FAIL  $name (exit $?):"
    sed 's/^/      /' "$out/$name.log" | tail -n 20
    failures=$((failures + 1))
  fi
}

echo "package: $package ($version), fresh Debian $release in $root"
check debootstrap debootstrap --variant=minbase "$release" "$root"
[[ -x "$root/usr/bin/apt-get" ]] || { echo "FAIL: no fresh system"; exit 1; }
mount -t proc proc "$root/proc"
mkdir -p -m 700 "$root/run/user/0"
cp "$package" "$root/tmp/"
deb=/tmp/$(basename "$package")
check apt-update inside apt-get update -q
check apt-install inside apt-get install -y -q --no-install-recommends "$deb"
inside dpkg-query -W -f='${Depends}\n' zandorim >"$out/depends.txt" || true

examples=/usr/share/doc/zandorim/examples
net=$examples/philosophers.net
expect_output() {  # expect_output TEXT COMMAND...: the command succeeds and prints exactly TEXT
  local text=$1
  shift
  local got
  got=$(inside "$@") && [[ "$got" == "$text" ]] || { echo "printed: $got"; return 1; }
}
check gui-version expect_output "zandorim $version" zandorim --version
check cli-version expect_output "zandorim-cli $version" zandorim-cli --version
check cli-check inside sh -c "zandorim-cli check $net | grep -qx 'Reachable markings: 11'"
check cli-work inside sh -c "set -e; mkdir -p /tmp/work && cd /tmp/work && cp $examples/unbounded.net .
  zandorim-cli picture unbounded.net --force; zandorim-cli reach unbounded.net
  for f in png svg pdf; do zandorim-cli draw unbounded.net -o unbounded.\$f; test -s unbounded.\$f; done"
cp "$root/tmp/work/unbounded.png" "$out/cli-draw.png" 2>/dev/null || true
check libraries inside sh -c 'for f in /usr/bin/zandorim /usr/bin/zandorim-cli /usr/lib/zandorim/zandorim-pictures $(find /usr/lib/*/qt6/plugins -name "*.so"); do
  ldd "$f" | grep "not found" && exit 1; done; exit 0'
# Still running after the time limit (exit 124 of timeout): it started and did not fail.
check gui-offscreen inside sh -c "QT_QPA_PLATFORM=offscreen timeout 5 zandorim $net; test \$? -eq 124"

# A real X display: the window of the opened example, its picture, and Exit as a user quits.
check x-install inside apt-get install -y -q --no-install-recommends xvfb x11-utils xdotool
cat >"$root/tmp/on-x.sh" <<'EOF'
set -u
net=$1
mkdir -p /tmp/x
Xvfb -displayfd 3 -screen 0 1024x768x24 -fbdir /tmp/x -nolisten tcp 3>/tmp/x/display 2>/tmp/x/xvfb.err &
xvfb=$!
trap 'kill $xvfb' EXIT
for _ in $(seq 100); do [ -s /tmp/x/display ] && break; sleep 0.1; done
export DISPLAY=:$(cat /tmp/x/display)
timeout 60 zandorim "$net" 2>/tmp/x/zandorim.err &
gui=$!
editor=""
for _ in $(seq 150); do
  editor=$(xwininfo -root -tree | grep -F "\"View/Edit  $net\"") && break
  sleep 0.2
done
[ -n "$editor" ] || { echo "no editor window for $net"; xwininfo -root -tree; exit 1; }
echo "window: $editor"
sleep 1
cp /tmp/x/Xvfb_screen0 /tmp/x/screen.xwd
main=$(xdotool search --onlyvisible --name '^ZANDORIM$' | head -n 1)
xdotool windowfocus --sync "$main" key alt+F4
for _ in $(seq 50); do xwininfo -root -tree | grep -q '"Stop"' && break; sleep 0.2; done
xwininfo -root -tree | grep -F '"Stop"' || { echo "Exit asked nothing"; exit 1; }
xdotool key Return
wait $gui
code=$?
echo "zandorim exited with $code"
cat /tmp/x/zandorim.err
[ "$code" -eq 0 ] && ! grep -Eiq 'font|plugin|cannot|could not|error' /tmp/x/zandorim.err
EOF
check gui-x11 inside bash /tmp/on-x.sh "$net"
grep -E '^(window|zandorim exited)' "$out/gui-x11.log" | sed 's/^/      /' || true

# The screenshot: the editor's area holds the drawn net (white canvas, dark lines and text).
screen_check() {
  python3 - "$root/tmp/x/screen.xwd" "$out/screenshot.png" <<'EOF'
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
h = struct.unpack('>25I', data[:100])
size, width, height, bpl, colours = h[0], h[4], h[5], h[12], h[19]
pixels = data[size + colours * 12:]
rows, white, dark = [], 0, 0
for y in range(height):
    line = pixels[y * bpl: y * bpl + width * 4]
    row = bytearray(width * 3)
    row[0::3], row[1::3], row[2::3] = line[2::4], line[1::4], line[0::4]  # BGRX, least byte first
    rows.append(b'\0' + bytes(row))
    if 100 <= y < 380:  # the editor's canvas
        for x in range(10, 620):
            b, g, r = line[4 * x], line[4 * x + 1], line[4 * x + 2]
            white += r > 240 and g > 240 and b > 240
            dark += r < 64 and g < 64 and b < 64
def chunk(kind, body): return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
open(sys.argv[2], 'wb').write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0))
                              + chunk(b'IDAT', zlib.compress(b''.join(rows))) + chunk(b'IEND', b''))
print(f'canvas: {white} white and {dark} dark pixels')
sys.exit(0 if white > 10000 and dark > 200 else 1)
EOF
}
check screenshot screen_check
sed 's/^/      /' "$out/screenshot.log"

echo "depends: $(cat "$out/depends.txt")"
echo "logs and screenshot: $out"
if [[ $failures -eq 0 ]]; then
  echo PASS
else
  echo "FAIL ($failures checks)"
  exit 1
fi
