-- SPDX-License-Identifier: GPL-3.0-or-later
-- The schema of vuoro.mdb. The build makes an empty database from this file;
-- the program itself creates no table, field or index, except the settings
-- table asetukset in a file made before that table existed.
-- Declared types name the field kinds: INTEGER (32-bit, or the counter when
-- it is the primary key), SMALLINT (16-bit), TIME (time of day as HH:MM:SS)
-- and VARCHAR(n) (text of at most n characters). The CHECK constraints keep
-- the same rules in the file for any other tool that writes to it.

CREATE TABLE "käyttäjä" (
    kid INTEGER PRIMARY KEY AUTOINCREMENT,
    nimi VARCHAR(50) CHECK (nimi IS NULL OR (typeof(nimi) = 'text' AND length(nimi) <= 50)),
    taustaid SMALLINT CHECK (taustaid IS NULL OR (typeof(taustaid) = 'integer' AND taustaid BETWEEN -32768 AND 32767)),
    CHECK (kid BETWEEN 1 AND 2147483647)
);
CREATE UNIQUE INDEX "PrimaryKey" ON "käyttäjä" (kid);

CREATE TABLE tunnit (
    kid INTEGER CHECK (kid IS NULL OR (typeof(kid) = 'integer' AND kid BETWEEN -2147483648 AND 2147483647)),
    viikko SMALLINT CHECK (viikko IS NULL OR (typeof(viikko) = 'integer' AND viikko BETWEEN -32768 AND 32767)),
    tunti SMALLINT CHECK (tunti IS NULL OR (typeof(tunti) = 'integer' AND tunti BETWEEN -32768 AND 32767)),
    klo TIME CHECK (klo IS NULL OR (typeof(klo) = 'text' AND klo GLOB '[0-2][0-9]:[0-5][0-9]:[0-5][0-9]' AND substr(klo, 1, 2) <= '23')),
    Maanantai VARCHAR(255) CHECK (Maanantai IS NULL OR (typeof(Maanantai) = 'text' AND length(Maanantai) <= 255)),
    Tiistai VARCHAR(255) CHECK (Tiistai IS NULL OR (typeof(Tiistai) = 'text' AND length(Tiistai) <= 255)),
    Keskiviikko VARCHAR(255) CHECK (Keskiviikko IS NULL OR (typeof(Keskiviikko) = 'text' AND length(Keskiviikko) <= 255)),
    Torstai VARCHAR(255) CHECK (Torstai IS NULL OR (typeof(Torstai) = 'text' AND length(Torstai) <= 255)),
    Perjantai VARCHAR(255) CHECK (Perjantai IS NULL OR (typeof(Perjantai) = 'text' AND length(Perjantai) <= 255))
);
CREATE INDEX kidviikko ON tunnit (kid, viikko);

CREATE TABLE "Asetus" (
    "viimkäyttäjä" INTEGER CHECK ("viimkäyttäjä" IS NULL OR (typeof("viimkäyttäjä") = 'integer' AND "viimkäyttäjä" BETWEEN -2147483648 AND 2147483647))
);

-- The program's own settings beyond the last user: one text value for each
-- user (kid) and name; kid 0 holds the settings of the whole installation.
CREATE TABLE asetukset (
    kid INTEGER NOT NULL CHECK (typeof(kid) = 'integer' AND kid BETWEEN -2147483648 AND 2147483647),
    nimi VARCHAR(64) NOT NULL CHECK (typeof(nimi) = 'text' AND length(nimi) BETWEEN 1 AND 64),
    arvo VARCHAR(255) CHECK (arvo IS NULL OR (typeof(arvo) = 'text' AND length(arvo) <= 255))
);
CREATE UNIQUE INDEX kidnimi ON asetukset (kid, nimi);
