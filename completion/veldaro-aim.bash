# bash completion for veldaro-aim. Uses only bash's own compgen, so it works
# with or without the bash-completion package.

_veldaro_aim() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=
    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
    # bash splits --option=value at the '=': complete the value then.
    if [[ $cur == = ]]; then
        cur=
    elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then
        prev=${COMP_WORDS[COMP_CWORD - 2]}
    fi

    COMPREPLY=()
    case $prev in
        --list | --horizon | --svg | --pol-offsets | --report | --kml)
            compopt -o filenames 2>/dev/null
            mapfile -t COMPREPLY < <(compgen -f -- "$cur")
            return
            ;;
        --report-dir)
            compopt -o filenames 2>/dev/null
            mapfile -t COMPREPLY < <(compgen -d -- "$cur")
            return
            ;;
        --sites)
            compopt -o filenames 2>/dev/null
            mapfile -t COMPREPLY < <(compgen -f -- "$cur"; [[ -z $cur ]] && echo -)
            return
            ;;
        --format)
            mapfile -t COMPREPLY < <(compgen -W 'table csv json geojson geojsonseq' -- "$cur")
            return
            ;;
        --model)
            mapfile -t COMPREPLY < <(compgen -W 'wgs84 sphere' -- "$cur")
            return
            ;;
        --chart)
            mapfile -t COMPREPLY < <(compgen -W 'strip polar' -- "$cur")
            return
            ;;
        --paper)
            mapfile -t COMPREPLY < <(compgen -W 'a4 letter' -- "$cur")
            return
            ;;
        --declination)
            mapfile -t COMPREPLY < <(compgen -W 'auto' -- "$cur")
            return
            ;;
        --delimiter)
            mapfile -t COMPREPLY < <(compgen -W ', ; tab' -- "$cur")
            return
            ;;
        --encoding)
            mapfile -t COMPREPLY < <(compgen -W 'utf-8 windows-1252 latin-1 utf-16' -- "$cur")
            return
            ;;
        --skew-view)
            mapfile -t COMPREPLY < <(compgen -W 'behind front' -- "$cur")
            return
            ;;
        --mount)
            mapfile -t COMPREPLY < <(compgen -W 'motor' -- "$cur")
            return
            ;;
        --tz)
            mapfile -t COMPREPLY < <(compgen -W 'local UTC' -- "$cur")
            return
            ;;
        --units)
            mapfile -t COMPREPLY < <(compgen -W 'metric imperial' -- "$cur")
            return
            ;;
        --sort)
            mapfile -t COMPREPLY < <(compgen -W 'list azimuth elevation' -- "$cur")
            return
            ;;
        --site | --name | --height | --sat | --date | --min-elevation | --jobs | \
            --obstacle | --obstacle-height | --sun-outage | --dish | --frequency | \
            --pol-offset | --dish-offset | --columns | --keep | --report-name | --skip-rows | --sheet | --sight-length | --from | --to)
            return
            ;;
    esac

    if [[ $cur == -* || -z $cur ]]; then
        local options='--help --version --site --sites --name --height --list --sat
            --declination --date --min-elevation --visible --format --model --jobs
            --svg --horizon --horizon-magnetic --obstacle --obstacle-height
            --sun-outage --dish --frequency --skew-view --pol-offset --pol-offsets
            --dish-offset --mount --sun-aim --tz
            --columns --keep --delimiter --skip-rows --encoding --sheet --keep-going --report --report-dir --report-name --paper --kml --sight-length --chart
            --from --to --units --wide --sort --decimal-comma'
        mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
    fi
}

complete -F _veldaro_aim veldaro-aim
