#!/bin/sh
# Writes the office exports beside customers.ods with LibreOffice 7.4 (Debian
# 12's libreoffice-calc-nogui), as an office's Calc saves them: the sheet as
# csv in the English, German and French profiles with each delimiter, as
# Windows-1252 ("Western Europe"), and as Excel 2007-365.
# Run in this folder: sh make.sh
set -eu
export_csv() {  # locale, filter options, file name
    LC_ALL=$1.UTF-8 LANG=$1.UTF-8 soffice -env:UserInstallation=file://$tmp/$1 --headless \
        --convert-to "csv:Text - txt - csv (StarCalc):$2" --outdir "$tmp/out" customers.ods >/dev/null
    mv "$tmp/out/customers.csv" "$3"
}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for locale in en_US de_DE fr_FR; do
    short=${locale%%_*}
    export_csv "$locale" 44,34,76,1 "$short-comma.csv"
    export_csv "$locale" 59,34,76,1 "$short-semicolon.csv"
    export_csv "$locale" 9,34,76,1 "$short-tab.csv"
done
export_csv en_US 44,34,1,1 en-comma-windows-1252.csv
soffice -env:UserInstallation=file://$tmp/en_US --headless --convert-to xlsx customers.ods >/dev/null
