# The real screen reader Orca for the tests that listen as a blind child
# does: source it after xvfb_hilfen.sh and call bildschirmleser_starten
# first. Orca runs with its default settings in German, in a home of its
# own, speaking through speech-dispatcher and espeak-ng into ALSA's null
# device; what it says is read from its debug output, whose "SPEECH OUTPUT"
# lines are the words handed to the speech synthesiser.
#
#   orca_starten [ORDNER]   Orca on the display and the test's accessibility
#                        bus; waits until it has spoken its first words. Its
#                        debug output goes to ORDNER/orca_debug.txt, kept
#                        after the test (without ORDNER into the working
#                        folder, removed with it)
#   gesprochen [AB]      what Orca said, one utterance a line; with AB only
#                        from the AB-th utterance on (counted from 1)
#   gesagt_zahl          how many utterances Orca has made so far
#   warte_auf_gesagt MUSTER [AB]   waits until an utterance from
#                        the AB-th on matches the extended regular
#                        expression MUSTER, and prints it
#   gesagt_nummer MUSTER [AB]   waits as warte_auf_gesagt, and prints the
#                        number of that utterance
#   ohne_gesagt MUSTER AB   fails when an utterance from the AB-th on matches
#   fokus_beim_gesagten MUSTER [AB]   where Orca's focus was as it said the
#                        first utterance from the AB-th on that matches MUSTER:
#                        the object as its debug output names it ("[table cell
#                        | 7,3]"); waits for the utterance and for Orca to
#                        finish with what made it speak
#   warte_auf_orca_fokus OBJEKT   waits until Orca reports, after the last
#                        event it dealt with, its focus on OBJEKT ("[table
#                        cell | 7,3]"), so that a key pressed next is heard
#                        from there
# These waits go on while Orca is at work, however far behind a busy machine
# leaves it: they give up once its debug output has not grown for 20 s, or
# after two minutes in all.

orca_starten() {
    orca_debug="${1:-$arbeit}/orca_debug.txt"
    # A new file, not the last run's (it is read as it grows).
    rm -f "$orca_debug"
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
    # gives it one and copies it, flushed, into $orca_debug.
    HOME="$heim" XDG_CONFIG_HOME="$heim/.config" XDG_DATA_HOME="$heim/.local/share" \
        XDG_CACHE_HOME="$heim/.cache" LOCPATH="$heim/locale" LANG=de_DE.UTF-8 \
        LANGUAGE=de LC_ALL=de_DE.UTF-8 \
        script -qfec "orca --debug-file /dev/tty >'$arbeit/orca.log' 2>&1" "$orca_debug" \
        </dev/null >/dev/null 2>&1 &
    prozess_merken $!
    # What Orca said and where its focus went, taken from its debug output
    # as it grows into a short file of its own, which the waits read many
    # times: a line "gesagt<TAB>words" for each utterance (one that runs
    # over several lines of the output joined with spaces), "fokus<TAB>
    # [table cell | 7,3]" where Orca's focus is after each event it dealt with.
    orca_kurz="$arbeit/orca_kurz"
    : >"$orca_kurz"
    perl - "$orca_debug" >>"$orca_kurz" <<'ENDE' &
use strict;
use warnings;
$| = 1;
my $datei = shift;
my $ein;
until (open($ein, '<', $datei)) { select(undef, undef, undef, 0.05) }
my ($rest, $rede, $zeichen) = ('', undef, '');
while (1) {
    my $zeile = <$ein>;
    unless (defined $zeile) {
        select(undef, undef, undef, 0.05);
        seek($ein, 0, 1);
        next;
    }
    $rest .= $zeile;
    next unless $rest =~ /\n\z/;
    ($zeile, $rest) = ($rest, '');
    $zeile =~ s/\r//g;
    if (defined $rede) {
        $rede .= $zeile;
    } elsif ($zeile =~ / - EVENT MANAGER: locusOfFocus: (.*?) activeScript:/) {
        print "fokus\t$1\n";
        next;
    } elsif ($zeile =~ / - SPEECH OUTPUT: (["'])(.*)\z/s) {
        ($zeichen, $rede) = ($1, $2);
    } else {
        next;
    }
    if ($rede =~ /\A(.*?)\Q$zeichen\E ?\{/s) {
        my $worte = $1;
        $worte =~ s/\n\s*/ /g;
        print "gesagt\t$worte\n";
        $rede = undef;
    }
}
ENDE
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

gesprochen() { sed -n 's/^gesagt\t//p' "$orca_kurz" | tail -n "+${1:-1}"; }

gesagt_zahl() { grep -c '^gesagt' "$orca_kurz" || true; }

warten_beginnen() {
    runden=0
    ruhig=0
    groesse=-1
}
weiter_warten() {
    local neu
    neu=$(stat -c %s "$orca_debug" 2>/dev/null || echo 0)
    if [ "$neu" != "$groesse" ]; then
        groesse=$neu
        ruhig=0
    else
        ruhig=$((ruhig + 1))
    fi
    runden=$((runden + 1))
    [ "$ruhig" -lt 200 ] && [ "$runden" -lt 1200 ]
}

warte_auf_gesagt() {
    local treffer
    warten_beginnen
    while weiter_warten; do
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

# orca_fokus_nach NR: Orca's focus once it dealt with what made it say the
# NR-th utterance, nothing while it is still at it; orca_fokus: its focus now.
orca_fokus_nach() {
    awk -F'\t' -v nr="$1" '$1 == "gesagt" { n++ } $1 == "fokus" && n >= nr { print $2; exit }' \
        "$orca_kurz"
}
orca_fokus() { sed -n 's/^fokus\t//p' "$orca_kurz" | tail -n 1; }

gesagt_nummer() {
    local ab=${2:-1}
    warte_auf_gesagt "$1" "$ab" >/dev/null
    echo $(($(gesprochen "$ab" | grep -n -E -m 1 -- "$1" | cut -d: -f1) + ab - 1))
}

fokus_beim_gesagten() {
    local nr fokus
    nr=$(gesagt_nummer "$1" "${2:-1}")
    warten_beginnen
    while weiter_warten; do
        fokus=$(orca_fokus_nach "$nr")
        if [ -n "$fokus" ]; then
            echo "$fokus"
            return 0
        fi
        sleep 0.1
    done
    fehler "Orca did not finish with what made it say /$1/"
}

warte_auf_orca_fokus() {
    warten_beginnen
    while weiter_warten; do
        [ "$(orca_fokus)" = "$1" ] && return 0
        sleep 0.1
    done
    fehler "Orca's focus did not come to $1; it is on $(orca_fokus)"
}
