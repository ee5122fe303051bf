// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printed week: one landscape page drawn from the week's rows, the same
// for the printer, a PDF file and the print preview.
#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include "timetable/tekstit.h"
#include "timetable/viikonpaivat.h"

#include <cstdint>

class QPainter;

// What a printed week shows. The window fills it from the rows on screen;
// tests fill it by hand.
struct TulostettavaViikko {
    struct Rivi {
        QString klo;           // as the grid shows it: 8.30
        QStringList paivat;    // the text of each day, Monday first
        QList<QColor> taustat; // a cell's background; an invalid colour leaves the paper white
    };

    QString nimi;            // the user's name; may be empty
    std::int16_t viikko = 1; // 1 A week, 2 B week
    QString aikaOtsikko = timetable::Tekstit::tr("klo");
    QStringList paivaOtsikot = koulupaivienNimet();
    QList<Rivi> rivit;
};

// "A-viikko", "B-viikko"; another week code gives "Viikko 3".
QString viikonNimi(std::int16_t vko);

// The title of the page: "Lukujärjestys: LIISA", or "Lukujärjestys" without a name.
QString tulosteenOtsikko(const TulostettavaViikko& viikko);

// The file name proposed for the week's PDF file: Lukujärjestys-LIISA-A-viikko.pdf.
// Characters that a file name cannot hold become "_".
QString pdfTiedostonNimi(const TulostettavaViikko& viikko);

// The user's name as a part of a file name: blanks made single, characters
// that a file name cannot hold made "_", no leading dots (no hidden file).
QString nimiTiedostonimeen(const QString& nimi);

// Draws the week within the area (device pixels of the painter's device):
// the title with the name and the week, the header row, and every row with
// its start time and the whole text of each day, wrapped within its cell.
// The rows share the height of the page; when the texts do not fit, the
// font is made smaller until they do. Thin lines, white paper; a cell with
// a background colour is filled with it. Returns the point size of the
// cells' font.
double piirraViikko(QPainter& painter, const QRectF& alue, const TulostettavaViikko& viikko);
