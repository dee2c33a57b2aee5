# The clang tools of this Debian release, for the scripts that source this file (fuzz.sh,
# tidy.sh). The release's default, the unversioned command of Debian's packages clang and
# clang-tidy (clang 14 on Debian 12, clang 19 on Debian 13), when installed; else the highest
# versioned one on the PATH. No version is named, so one script serves every release.

# clang_tool NAME: prints the command for NAME (clang, clang++, clang-tidy, run-clang-tidy), or
# fails saying what to install.
clang_tool() {
    local name=$1 dir file best=
    if command -v "$name" >/dev/null; then
        command -v "$name"
        return
    fi
    local IFS=:
    for dir in $PATH; do
        for file in "$dir/$name"-[0-9]*; do
            [[ -x $file && ${file##*/} =~ ^"$name"-[0-9]+$ ]] || continue
            # The highest version: 19 above 14, and 14 above 9.
            if [ -z "$best" ] || [ "${file##*-}" -gt "${best##*-}" ]; then
                best=$file
            fi
        done
    done
    if [ -z "$best" ]; then
        echo "no $name, nor a versioned $name-N, on the PATH (scripts/install-deps.sh installs it)" >&2
        return 1
    fi
    echo "$best"
}
