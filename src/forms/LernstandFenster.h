// The child's window "Lernstand": per kind of task that the child whose name
// is shown has practised, how many tasks, how many right, wrong, passed while
// the answer was on the board and timed out, the usual time per task and a
// chart of the last ten days on one scale for every kind; below it a legend
// and what to practise. Return or a double click on a kind plays it. A
// screen reader finds the table by its name, hears each chart in words and
// the legend's squares by their colours. The window only reads the record;
// a record that is paused or cannot be read is said so.
#pragma once

#include "LernstandQuelle.h"
#include "LernstandTexte.h"

#include <QColor>
#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The colour of each outcome in the charts and the legend.
QColor AusgangFarbe(TAusgang ausgang);

// The chart of one kind: a bar per day, stacked by outcome, right at the
// bottom in green; a bar of `hoechster` tasks fills the height.
class TTageBalken : public QWidget
{
public:
    TTageBalken(const TArtStand &stand, int hoechster, QWidget *eltern = nullptr);
    QSize sizeHint() const override;

    // The bar of day `tag` (0: the oldest) from the bottom up: each
    // outcome's height in pixels, in the order of TAusgang.
    std::array<int, AusgangAnzahl> Stapel(int tag) const;

protected:
    void paintEvent(QPaintEvent *ereignis) override;

private:
    TArtStand stand;
    int hoechster;
};

class TLernstandFenster : public QDialog
{
    Q_OBJECT

public:
    explicit TLernstandFenster(QWidget *eltern = nullptr);

    QLabel *Kopf;
    QLabel *Hinweis; // a paused or unreadable record; hidden otherwise
    QTableWidget *Tabelle;
    QLabel *Legende;
    QLabel *Ueben;
    QPushButton *Spielen;

    // Reads `datei` anew (empty: the record is switched off) for the player
    // named `wer` as of `heute`; `pausiert`: turns of this program are still
    // waiting to be written; `login`, when given: that login's turns only.
    // `server`, when given, is the school's server that the machine's file
    // `datei` sends to: the window shows what it has, and what the file has
    // not sent yet.
    void Laden(const std::string &datei, const std::string &wer, QDate heute, bool pausiert = false,
        const std::string &login = {}, const std::string &server = {});

    // Shows `staende`, what the player named `wer` has done, as read
    // elsewhere (the teacher's class window holds them).
    void Zeigen(const std::vector<TArtStand> &staende, const std::string &wer);

    // The teacher's view of the child: from now on the window's texts speak
    // of the child instead of to it.
    void FuerLehrkraft();

    // The chart in row `zeile`.
    const TTageBalken *Balken(int zeile) const;

    // The kind chosen to play, once the window has closed; 0: none.
    int32_t GewaehlteArt() const { return gewaehlt; }

private:
    void Leeren();
    void Fuellen(const std::string &wer);
    void Waehlen(int zeile);

    std::vector<TArtStand> staende;
    int32_t gewaehlt = 0;
    TAnrede anrede = TAnrede::Kind;
};
