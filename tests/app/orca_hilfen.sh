# The real screen reader Orca for the tests that listen as a blind child
# does: source it after xvfb_hilfen.sh and call bildschirmleser_starten
# first. Orca runs with its default settings in German, in a home of its
# own, speaking through speech-dispatcher and espeak-ng into ALSA's null
# device; what it says is read from its debug output, whose "SPEECH OUTPUT"
# lines are the words handed to the speech synthesiser.
#
#   orca_starten         Orca on the display and the test's accessibility
#                        bus; waits until it has spoken its first words
#   gesprochen [AB]      what Orca said, one utterance a line; with AB only
#                        from the AB-th utterance on (counted from 1)
#   gesagt_zahl          how many utterances Orca has made so far
#   warte_auf_gesagt MUSTER [AB]   waits (up to 20 s) until an utterance from
#                        the AB-th on matches the extended regular
#                        expression MUSTER, and prints it
#   ohne_gesagt MUSTER AB   fails when an utterance from the AB-th on matches

orca_starten() {
    command -v orca >/dev/null || fehler "Orca is not installed (scripts/deps.sh installs it)"
    local heim="$arbeit/orca"
    mkdir -p "$heim/.config/speech-dispatcher" "$heim/locale"
    # German as on a child's desktop: the locale is built into the test's
    # own folder, so the machine needs none of its own.
    localedef -i de_DE -f UTF-8 "$heim/locale/de_DE.UTF-8" 2>"$arbeit/localedef.err" \
        || fehler "no German locale: $(cat "$arbeit/localedef.err")"
    # No sound card: ALSA's null device swallows the voice.
    printf 'pcm.!default { type null }\nctl.!default { type null }\n' >"$heim/.asoundrc"
    cat >"$heim/.config/speech-dispatcher/speechd.conf" <<'ENDE'
AudioOutputMethod "alsa"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "de"
LogLevel 3
LogDir "default"
ENDE
    # Orca writes its debug output line by line only to a terminal: script
    # gives it one and copies it, flushed, into orca.tty.
    HOME="$heim" XDG_CONFIG_HOME="$heim/.config" XDG_DATA_HOME="$heim/.local/share" \
        XDG_CACHE_HOME="$heim/.cache" LOCPATH="$heim/locale" LANG=de_DE.UTF-8 \
        LANGUAGE=de LC_ALL=de_DE.UTF-8 \
        script -qfec "orca --debug-file /dev/tty >'$arbeit/orca.log' 2>&1" "$arbeit/orca.tty" \
        </dev/null >/dev/null 2>&1 &
    prozess_merken $!
    for _ in $(seq 200); do
        [ "$(gesagt_zahl)" -gt 0 ] && break
        sleep 0.1
    done
    [ "$(gesagt_zahl)" -gt 0 ] || fehler "Orca said nothing at its start: $(tail -n 20 "$arbeit/orca.log")"
    # Orca and its speech-dispatcher end with the test's other processes.
    local pid
    for pid in $(pgrep -f -- "--debug-file /dev/tty|speech-dispatcher" || true); do
        grep -qz "^HOME=$heim\$" "/proc/$pid/environ" 2>/dev/null && prozess_merken "$pid"
    done
    echo "Orca runs and said: $(gesprochen | head -n 1)"
}

gesprochen() {
    # An utterance may run over several lines of the log; its lines are
    # joined with spaces.
    perl -0777 -ne 'while (/ - SPEECH OUTPUT: (["\x27])(.*?)\1 ?\{/sg) {
            my $t = $2; $t =~ s/\r//g; $t =~ s/\n\s*/ /g; print "$t\n" }' \
        "$arbeit/orca.tty" 2>/dev/null | tail -n "+${1:-1}"
}

gesagt_zahl() { gesprochen | wc -l; }

warte_auf_gesagt() {
    local treffer
    for _ in $(seq 200); do
        treffer=$(gesprochen "${2:-1}" | grep -E -m 1 -- "$1" || true)
        if [ -n "$treffer" ]; then
            echo "$treffer"
            return 0
        fi
        sleep 0.1
    done
    fehler "Orca did not say /$1/; it said: $(gesprochen "${2:-1}" | tail -n 30 | tr '\n' '|')"
}

ohne_gesagt() {
    local treffer
    treffer=$(gesprochen "$2" | grep -E -m 1 -- "$1" || true)
    [ -z "$treffer" ] || fehler "Orca said '$treffer'"
}
