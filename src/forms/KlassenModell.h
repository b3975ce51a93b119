// The class window's table as an item model: one row per child, then one
// per source that could not be read; the columns "Kind", "alle Aufgaben",
// "zuletzt geübt", "Hinweis" and one per kind practised. Each cell of
// figures is the share right and the number of tasks, on a colour scale
// that does not rely on red and green, with a text for a screen reader.
// The model counts what the teacher's filters (period, level, kind) ask
// for; TKlassenSortierung in front of it orders the rows as the view asks.
#pragma once

#include "LernstandKlasse.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QDate>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>

#include <vector>

// The colour of a share right: four steps from orange to blue, light to
// dark, so that they differ in lightness as well as in hue.
QColor AnteilFarbe(int prozent);

// The legend of the colours and the marks, as the window and paper say it.
QString LegendenText();

class TKlassenModell : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Spalte { KindSpalte, SummeSpalte, ZuletztSpalte, MarkenSpalte, ErsteArtSpalte };
    // The value a cell sorts by (a number); a cell without one sorts by its text.
    static constexpr int SortierRolle = Qt::UserRole;
    // On the name: the child's index in the class; -1 for a source not read.
    static constexpr int KindRolle = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    // Shows `klasse` as counted under `filter`.
    void Setzen(const TKlasse &klasse, const TKlassenFilter &filter);

    int rowCount(const QModelIndex &eltern = {}) const override;
    int columnCount(const QModelIndex &eltern = {}) const override;
    QVariant data(const QModelIndex &index, int rolle = Qt::DisplayRole) const override;
    QVariant headerData(
        int abschnitt, Qt::Orientation richtung, int rolle = Qt::DisplayRole) const override;

private:
    struct TZelle
    {
        QString Text;
        QString Sprache; // for a screen reader, when it differs from Text
        QString Tipp;
        QVariant Sortieren;
        QColor Farbe; // invalid: none
        bool Mitte = false;
    };
    QStringList koepfe;
    std::vector<std::vector<TZelle>> zeilen;
    std::vector<int> kinder; // per row, KindRolle
};

// Sorts by each cell's SortierRolle, where both have one, and else by the
// text as the locale orders it.
class TKlassenSortierung : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool lessThan(const QModelIndex &links, const QModelIndex &rechts) const override;
};
