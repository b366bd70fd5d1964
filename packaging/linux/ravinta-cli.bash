# Bash completion for ravinta-cli: its commands, each command's options, the values an option
# lists (--mode compat|unicode), the names of the fixes, and file names. Everything is read from
# the tool's own --help, so the completion always matches the installed tool.

# The options of one command's help ("  -h, --help  show ...": -h and --help), one a line.
_ravinta_cli_options() {
    awk '/^Options:/ { on = 1; next } on && /^$/ { exit }
         on && /^  -/ { for (i = 1; i <= NF && $i ~ /^-/; i++) { sub(/,$/, "", $i); print $i } }'
}

# The value that the option $1 takes in one command's help: its name (FILE) or its choices
# (compat|unicode); nothing for a switch.
_ravinta_cli_value() {
    awk -v option="$1" '/^Options:/ { on = 1; next } on && /^$/ { exit }
         on && /^  -/ { for (i = 1; i <= NF && $i ~ /^-/; i++) { name = $i; sub(/,$/, "", name)
             if (name == option) { if ($(i + 1) ~ /\||^[A-Z]/) print $(i + 1); exit } } }'
}

_ravinta_cli() {
    local program=${COMP_WORDS[0]} cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    COMPREPLY=()
    if [ "$COMP_CWORD" -eq 1 ]; then
        local commands
        commands=$("$program" --help 2>/dev/null | sed -n 's/^  ravinta-cli \([a-z][a-z]*\)\( .*\)\{0,1\}$/\1/p')
        COMPREPLY=($(compgen -W "$commands --help --version" -- "$cur"))
        return
    fi
    local help i value
    help=$("$program" "${COMP_WORDS[1]}" --help 2>/dev/null) || return
    local files=1 options=1
    for ((i = 2; i < COMP_CWORD; i++)); do
        [ "${COMP_WORDS[i]}" = -- ] && options=0 # after "--" only file names
    done
    if [ "$options" = 1 ] && [ "$COMP_CWORD" -gt 2 ]; then
        value=$(printf '%s\n' "$help" | _ravinta_cli_value "$prev")
        case $value in
        *'|'*) COMPREPLY=($(compgen -W "${value//|/ }" -- "$cur")); return ;;
        ?*) files=1 options=0 ;;
        esac
    fi
    if [ "$options" = 1 ] && [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$(printf '%s\n' "$help" | _ravinta_cli_options) --" -- "$cur"))
        return
    fi
    if [ "${COMP_WORDS[1]}" = fix ]; then # the fixes' names: the camel-case words of its help
        COMPREPLY=($(compgen -W "$(printf '%s\n' "$help" | grep -oE '\<[a-z]+[A-Z][A-Za-z]*\>')" -- "$cur"))
    fi
    if [ "$files" = 1 ]; then
        compopt -o filenames 2>/dev/null
        COMPREPLY+=($(compgen -f -- "$cur"))
    fi
}
complete -F _ravinta_cli ravinta-cli
