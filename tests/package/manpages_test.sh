#!/usr/bin/env bash
# The manual pages and the bash completion against the command line itself: every option that
# `quorvel-encode --help` names has its paragraph in quorvel-encode(1) and its entry in the
# completion, with a value exactly when --help gives it one, and neither names an option the
# command does not have; the label stocks of both are those of docs/labels/stocks.tsv. Both
# pages format without a warning from groff.
# Usage: manpages_test.sh SOURCE_DIR QUORVEL_ENCODE
set -euo pipefail
root=$1
encode=$2
page=$root/docs/man/quorvel-encode.1
completion=$root/packaging/completion/quorvel-encode
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# "--dpi value", "--plain switch": an option takes a value when --help ever writes one after it
# ("--dpi DPI").
help_options() {
    "$encode" --help | grep -oE -- '--[a-z][a-z-]*( [A-Z][A-Z|.]*)?' |
        awk '{ if (NF > 1) value[$1] = 1; else if (!($1 in value)) value[$1] = 0 }
             END { for (o in value) print o, (value[o] ? "value" : "switch") }' | sort
}
# The option paragraphs of the man page: a .TP line, then ".BI \-\-dpi " DPI"" or
# ".B \-\-plain".
page_options() {
    awk 'tp && /^\.BI? \\-\\-[a-z]/ { o = $2; gsub(/\\-/, "-", o); print o, ($1 == ".BI" ? "value" : "switch") }
         { tp = ($0 == ".TP") }' "$page" | sort -u
}
completion_options() {
    bash -c '. "$1"
        for o in "${_quorvel_encode_switches[@]}"; do echo "$o switch"; done
        for o in "${!_quorvel_encode_values[@]}"; do echo "$o value"; done' _ "$completion" | sort -u
}

expected=$(help_options)
[ -n "$expected" ] || fail "quorvel-encode --help names no option"
[ "$(page_options)" = "$expected" ] ||
    fail "quorvel-encode(1) and --help differ (< page, > --help):
$(diff <(page_options) <(echo "$expected") | grep '^[<>]')"
[ "$(completion_options)" = "$expected" ] ||
    fail "the completion and --help differ (< completion, > --help):
$(diff <(completion_options) <(echo "$expected") | grep '^[<>]')"

# The label stocks: the names --help lists and the completion offers after --sheet are those of
# docs/labels/stocks.tsv, in its order.
table_stocks=$(awk -F'\t' '/^#/ || NF == 0 { next } header++ { print $1 }' "$root/docs/labels/stocks.tsv" | xargs)
help_stocks=$("$encode" --help | sed -n '/STOCK is$/,/sheet of your own/{/STOCK is$/d;p}' |
    grep -oE '[a-z0-9-]+(,| \()' | tr -d ', (' | xargs)
completion_stocks=$(bash -c '. "$1"; echo "${_quorvel_encode_values[--sheet]}"' _ "$completion")
[ -n "$table_stocks" ] || fail "docs/labels/stocks.tsv names no stock"
[ "$help_stocks" = "$table_stocks" ] ||
    fail "the stocks of --help ($help_stocks) are not those of stocks.tsv ($table_stocks)"
[ "$completion_stocks" = "$table_stocks custom:" ] ||
    fail "the completion's stocks ($completion_stocks) are not those of stocks.tsv ($table_stocks) and custom:"

for man in "$root"/docs/man/*.1; do
    warnings=$(groff -t -man -Tutf8 -ww -z "$man" 2>&1)
    [ -z "$warnings" ] || fail "$(basename "$man"): $warnings"
done

[ "$failures" = 0 ] && echo "manual pages and completion: all checks passed"
exit "$failures"
