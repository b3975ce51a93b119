// The child's window "Lernstand": per kind of task practised, how many
// tasks, the share right, the usual time per task and a small chart of the
// last ten days; below it the two kinds to practise. A double click on a
// kind starts a match of it. The window only reads the record.
#pragma once

#include "LernstandLesen.h"
#include "LernstandTexte.h"

#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QTableWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The small chart of one kind: a bar per day, the part right in green.
class TTageBalken : public QWidget
{
public:
    explicit TTageBalken(const TArtStand &stand, QWidget *eltern = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *ereignis) override;

private:
    TArtStand stand;
};

class TLernstandFenster : public QDialog
{
    Q_OBJECT

public:
    explicit TLernstandFenster(QWidget *eltern = nullptr);

    QLabel *Kopf;
    QTableWidget *Tabelle;
    QLabel *Ueben;

    // Reads `datei` anew (empty: the record is switched off) as of `heute`.
    void Laden(const std::string &datei, const std::string &wer, QDate heute);

    // The kind the child double-clicked, once the window has closed; 0: none.
    int32_t GewaehlteArt() const { return gewaehlt; }

private:
    std::vector<TArtStand> staende;
    int32_t gewaehlt = 0;
};
