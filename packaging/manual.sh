#!/usr/bin/env bash
# Writes the manual page of a program from its own --help and --version (help2man) with the
# examples and files of an include file, compressed as Debian installs manual pages.
#   manual.sh OUTPUT.1.gz PROGRAM INCLUDE [COMMAND...]
# Each COMMAND (kartavo-cli's adjust, check, transform) gets a section of its own made from
# `PROGRAM COMMAND --help`, so that the page lists every option.
set -euo pipefail
vystup=$1 program=$2 include=$3
shift 3
docasna=$(mktemp -d)
trap 'rm -rf "$docasna"' EXIT
cp "$include" "$docasna/include.h2m"

# The help of a command as roff: headings ("Input:") as subsections, "  --option ARG  text"
# and its indented continuation lines as tagged paragraphs, other lines as running text.
nakroff() {
  perl -ne '
    chomp;
    s/\\/\\e/g;
    if (/^\s*$/) { print ".PP\n"; $tp = 0; next; }
    if (/^(\S.*):$/) { print ".SS $1\n"; $tp = 0; next; }
    if (/^  (--?[a-z][a-z-]*(?: (?:[A-Z][A-Za-z=|.]*|cs\|en))?|INPUT\.\.\.) +(\S.*)$/) {
      my ($volba, $text) = ($1, $2);
      $volba =~ s/-/\\-/g;
      print ".TP\n\\fB$volba\\fR\n$text\n"; $tp = 1; next;
    }
    if ($tp && /^ {6,}(\S.*)$/) { print "$1\n"; next; }
    if ($tp) { print ".PP\n"; $tp = 0; }
    s/^\s+//;
    s/^([.\x27])/\\&$1/;
    print "$_\n";
  '
}
for prikaz in "$@"; do
  {
    printf '[COMMAND %s]\n' "${prikaz^^}"
    "$program" "$prikaz" --help | nakroff
    printf '\n'
  } >>"$docasna/include.h2m"
done
help2man --no-info --section=1 --include="$docasna/include.h2m" --output="$docasna/page.1" "$program"
gzip -9n <"$docasna/page.1" >"$vystup.tmp"
mv "$vystup.tmp" "$vystup"
