#!/usr/bin/env bash
# Builds the Debian package build/kartavo_<version>_<arch>.deb: builds in build/ what the
# package holds (the two programs, the drawing module, the icons and the manual pages), then
# CPack packs what the install rules lay out, with the dependencies found by dpkg-shlibdeps.
# Install it with `sudo apt install ./build/kartavo_<version>_<arch>.deb`.
#
# `bash scripts/package.sh --check` then checks the package: the control fields, the file list,
# the desktop entry and the file types, the manual pages, and that kartavo-cli unpacked into a
# temporary root reports the version and adjusts a sample with a drawing (the module found
# from the unpacked program). CI runs it on the build tree of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
kontrola=0
for a in "$@"; do
  case "$a" in
  --check) kontrola=1 ;;
  *) echo "usage: bash scripts/package.sh [--check]" >&2; exit 2 ;;
  esac
done

chybi=()
for nastroj in cmake cpack help2man rsvg-convert dpkg-shlibdeps dpkg-deb dpkg-architecture desktop-file-validate; do
  command -v "$nastroj" >/dev/null 2>&1 || chybi+=("$nastroj")
done
if [ ${#chybi[@]} -gt 0 ]; then
  echo "package: ${chybi[*]} missing; bash scripts/bootstrap.sh installs them" >&2
  exit 1
fi

KARTAVO_TARGETS="kartavo kartavo-cli kartavo_rastr kartavo_balicek" bash scripts/build.sh
verze=$(sed -n 's/^#define KARTAVO_VERZE "\(.*\)"$/\1/p' build/generated/KartavoVerze.h)
arch=$(dpkg --print-architecture)
deb="build/kartavo_${verze}_${arch}.deb"
rm -f "$deb"
if ! (cd build && cpack -G DEB >cpack.log 2>&1); then
  cat build/cpack.log >&2
  echo "package: CPack failed" >&2
  exit 1
fi
if [ ! -f "$deb" ]; then
  cat build/cpack.log >&2
  echo "package: CPack did not leave $deb" >&2
  exit 1
fi
echo "package: $deb"
[ "$kontrola" = 1 ] || exit 0

# ---- checks ----------------------------------------------------------------------------------
chyby=0
spatne() { echo "package check: $*" >&2; chyby=$((chyby + 1)); }
docasna=$(mktemp -d)
trap 'rm -rf "$docasna"' EXIT

# Control fields: the dependencies are dpkg-shlibdeps' (versioned libraries), never empty.
for pole in Package Version Architecture Maintainer Section Description Depends; do
  [ -n "$(dpkg-deb -f "$deb" "$pole")" ] || spatne "control field $pole is empty"
done
[ "$(dpkg-deb -f "$deb" Version)" = "$verze" ] || spatne "Version is not $verze"
zavislosti=$(dpkg-deb -f "$deb" Depends)
for knihovna in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
  [[ ", $zavislosti" == *", $knihovna (>= "* ]] || spatne "Depends lacks $knihovna with its version: $zavislosti"
done

# File list: what must be there, and nothing outside /usr.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' >"$docasna/soubory"
ocekavane=(
  /usr/bin/kartavo /usr/bin/kartavo-cli "/usr/lib/$multiarch/kartavo/libkartavo_rastr.so"
  /usr/share/applications/kartavo.desktop /usr/share/mime/packages/kartavo.xml
  /usr/share/icons/hicolor/scalable/apps/kartavo.svg
  /usr/share/man/man1/kartavo.1.gz /usr/share/man/man1/kartavo-cli.1.gz
  /usr/share/doc/kartavo/copyright /usr/share/doc/kartavo/changelog.gz
)
for s in 16 22 24 32 48 64 128 256; do ocekavane+=("/usr/share/icons/hicolor/${s}x${s}/apps/kartavo.png"); done
for p in examples/*/*.kpj; do ocekavane+=("/usr/share/kartavo/$p"); done
for s in "${ocekavane[@]}"; do
  grep -qxF "$s" "$docasna/soubory" || spatne "the package lacks $s"
done
grep -v '^/usr/\|^/$' "$docasna/soubory" | grep -q . && spatne "files outside /usr: $(grep -v '^/usr/\|^/$' "$docasna/soubory" | tr '\n' ' ')"
[ "$(grep -c '^/usr/bin/.' "$docasna/soubory")" = 2 ] || spatne "/usr/bin holds more than the two programs"

# Unpacked into a temporary root.
koren="$docasna/koren"
dpkg-deb -x "$deb" "$koren"
desktop-file-validate "$koren/usr/share/applications/kartavo.desktop" || spatne "the desktop entry is not valid"
for typ in application/x-kartavo-project application/x-kartavo-epoch; do
  grep -q "^MimeType=.*$typ;" "$koren/usr/share/applications/kartavo.desktop" || spatne "the desktop entry does not open $typ"
done
grep -q '^Exec=kartavo %F$' "$koren/usr/share/applications/kartavo.desktop" || spatne "the desktop entry does not pass the files (%F)"
if command -v update-mime-database >/dev/null 2>&1; then
  mkdir -p "$docasna/mime/packages"
  cp "$koren/usr/share/mime/packages/kartavo.xml" "$docasna/mime/packages/"
  update-mime-database "$docasna/mime" >/dev/null 2>&1 || spatne "update-mime-database refuses kartavo.xml"
  grep -q 'application/x-kartavo-project:\*\.kpj' "$docasna/mime/globs" 2>/dev/null || spatne ".kpj is not a Kartavo project"
  grep -q 'application/x-kartavo-epoch:\*\.epc' "$docasna/mime/globs" 2>/dev/null || spatne ".epc is not a Kartavo epoch"
fi
for m in kartavo kartavo-cli; do
  stranka=$(gzip -dc "$koren/usr/share/man/man1/$m.1.gz")
  grep -q '^\.SH EXAMPLES' <<<"$stranka" || spatne "$m.1 has no examples"
  grep -q "^\.TH .*\"$verze\"\\|$m $verze" <<<"$stranka" || spatne "$m.1 does not name version $verze"
done
gzip -dc "$koren/usr/share/man/man1/kartavo-cli.1.gz" | grep -qF 'image\-size' || spatne "kartavo-cli.1 lacks the options of adjust"

cli="$koren/usr/bin/kartavo-cli"
[ "$("$cli" --version)" = "kartavo-cli $verze" ] || spatne "kartavo-cli --version does not say $verze"
[ "$("$koren/usr/bin/kartavo" --version)" = "kartavo $verze" ] || spatne "kartavo --version does not say $verze"
vzor="$koren/usr/share/kartavo/examples/site/site.kpj"
prace="$docasna/prace"
mkdir -p "$prace"
if (cd "$prace" && "$cli" adjust "$vzor" --lang en --json site.json --report site.txt --image site.png \
      --image-size 320x240 >out.txt 2>err.txt); then
  grep -q '"status": *"ok"' "$prace/site.json" || spatne "the unpacked kartavo-cli did not adjust the sample"
  [ "$(head -c 8 "$prace/site.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
    spatne "the unpacked kartavo-cli wrote no PNG drawing"
  grep -q "^Kartavo $verze " "$prace/site.txt" || spatne "the report does not name version $verze"
else
  spatne "the unpacked kartavo-cli failed on the sample: $(cat "$prace/err.txt")"
fi

if [ "$chyby" -gt 0 ]; then
  echo "package check: $chyby fault(s) in $deb" >&2
  exit 1
fi
echo "package check: $deb is complete ($(wc -l <"$docasna/soubory") entries; Depends: $zavislosti)"
