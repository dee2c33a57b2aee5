#!/usr/bin/env bash
# The long fuzzing run: each fuzzer for 10 million executions from its seeds (see fuzz.sh;
# NAME... runs only those). The settings-file fuzzer reads and writes a file in /dev/shm several
# times per execution and runs at a few hundred executions a second, so its 10 million take
# hours; the others take minutes.
set -euo pipefail
exec "$(dirname "$0")/fuzz.sh" --runs 10000000 "$@"
