# The user's documents folder as the program finds it (Qt's DocumentsLocation): the last
# XDG_DOCUMENTS_DIR line of user-dirs.dirs (a CR at its end dropped, as Qt reads lines), its
# quotes taken off, a leading $HOME replaced and a trailing slash dropped; else ~/Documents.
# Sourced by scripts/install-user.sh and built into quorvel-start, so the install, the starter
# and the program agree on the folder.
quorvel_documents_folder() {
    local docs="$HOME/Documents"
    local user_dirs="${XDG_CONFIG_HOME:-$HOME/.config}/user-dirs.dirs"
    local line value
    if [ -f "$user_dirs" ]; then
        while IFS= read -r line || [ -n "$line" ]; do
            line=${line%$'\r'}
            case $line in
            XDG_DOCUMENTS_DIR=*)
                value=${line#XDG_DOCUMENTS_DIR=}
                case $value in \"?*\") value=${value#\"} value=${value%\"} ;; esac
                case $value in \$HOME*) value=$HOME${value#\$HOME} ;; esac
                case $value in ?*/) value=${value%/} ;; esac
                [ -n "$value" ] && docs=$value
                ;;
            esac
        done <"$user_dirs"
    fi
    printf '%s\n' "$docs"
}
