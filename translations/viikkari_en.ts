<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="fi_FI">
<context>
    <name>Kayttajat</name>
    <message>
        <source>Käyttäjä</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Kirjoita nimi</source>
        <translation>Type the name</translation>
    </message>
    <message>
        <source>Nimi</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Klikkaa tästä, kun olet kirjoittanut nimesi</source>
        <translation>Click here when you have typed your name</translation>
    </message>
    <message>
        <source>Peruuta</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Klikkaa tästä, jos et halua lisätä/muuttaa nimeä</source>
        <translation>Click here if you do not want to add or change the name</translation>
    </message>
    <message>
        <source>Listassa on jo käyttäjä %1.<byte value="xd"/>
Lisätäänkö silti toinen samanniminen käyttäjä?</source>
        <translation>The list already has the user %1.<byte value="xd"/>
Add another user with the same name anyway?</translation>
    </message>
    <message>
        <source>Listassa on jo käyttäjä %1.<byte value="xd"/>
Annetaanko silti sama nimi toisellekin käyttäjälle?</source>
        <translation>The list already has the user %1.<byte value="xd"/>
Give the same name to another user anyway?</translation>
    </message>
    <message>
        <source>Käyttäjät</source>
        <translation>Users</translation>
    </message>
    <message>
        <source>Valitse tästä nimesi, tai paina Uusi, jos nimesi ei ole vielä listassa.</source>
        <translation>Choose your name here, or press New if your name is not on the list yet.</translation>
    </message>
    <message>
        <source>Uusi</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Lisää uusi käyttäjä ja lukujärjestys</source>
        <translation>Add a new user and timetable</translation>
    </message>
    <message>
        <source>Muuta</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>Muuta nimeä</source>
        <translation>Change the name</translation>
    </message>
    <message>
        <source>Poista</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Poista käyttäjä ja lukujärjestys</source>
        <translation>Delete the user and the timetable</translation>
    </message>
    <message>
        <source>Palauta varmuuskopio…</source>
        <translation>Restore a backup…</translation>
    </message>
    <message>
        <source>Palauta päivän tiedot varmuuskopiosta (Ctrl+R)</source>
        <translation>Restore a day&apos;s data from a backup (Ctrl+R)</translation>
    </message>
    <message>
        <source>OK, klikkaa lopuksi tästä</source>
        <translation>OK, click here when you are done</translation>
    </message>
    <message>
        <source>Haluatko varmasti poistaa käyttäjän %1 ja hänen lukujärjestyksensä?</source>
        <translation>Do you really want to delete the user %1 and their timetable?</translation>
    </message>
    <message>
        <source> ja %1 muuta</source>
        <translation> and %1 more</translation>
    </message>
    <message>
        <source>Palauta varmuuskopio</source>
        <translation>Restore a backup</translation>
    </message>
    <message>
        <source>Valitse tiedot, jotka palautetaan. Nykyiset tiedot tallentuvat ensin omaksi varmuuskopiokseen, joten palautuksen voi perua.</source>
        <translation>Choose the data to restore. The current data is first saved as a backup of its own, so the restore can be undone.</translation>
    </message>
    <message>
        <source>Valitse tiedot, jotka palautetaan. Tiedosto, jota ei voitu ottaa käyttöön, tallentuu ensin omaksi varmuuskopiokseen.</source>
        <translation>Choose the data to restore. The file that could not be opened is first saved as a backup of its own.</translation>
    </message>
    <message>
        <source>Varmuuskopiot</source>
        <translation>Backups</translation>
    </message>
    <message>
        <source>Palauta</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Palauta valitut tiedot kaikille käyttäjille</source>
        <translation>Restore the chosen data for all users</translation>
    </message>
    <message>
        <source>Palauta käyttäjä…</source>
        <translation>Restore one user…</translation>
    </message>
    <message>
        <source>Palauta valituista tiedoista yksi käyttäjä; muiden tiedot eivät muutu</source>
        <translation>Restore one user from the chosen data; the others&apos; data does not change</translation>
    </message>
    <message>
        <source>d.M.yyyy &apos;klo&apos; H.mm</source>
        <translation>d MMMM yyyy &apos;at&apos; H:mm</translation>
    </message>
    <message>
        <source>d.M.yyyy</source>
        <translation>d MMMM yyyy</translation>
    </message>
    <message>
        <source>Tämän käynnistyksen alussa, </source>
        <translation>When the program started this time, </translation>
    </message>
    <message>
        <source>Edellisen käynnistyksen alussa, </source>
        <translation>When the program started last time, </translation>
    </message>
    <message>
        <source>, ennen keskeytystä</source>
        <translation>, before the interruption</translation>
    </message>
    <message>
        <source>, ennen palautusta</source>
        <translation>, before the restore</translation>
    </message>
    <message>
        <source>tiedosto ei ole luettavissa</source>
        <translation>the file cannot be read</translation>
    </message>
    <message>
        <source>ei käyttäjiä</source>
        <translation>no users</translation>
    </message>
    <message>
        <source>Varmuuskopioita ei vielä ole.</source>
        <translation>There are no backups yet.</translation>
    </message>
    <message>
        <source>Palautetaanko kaikkien käyttäjien tiedot: %1?<byte value="xd"/>
</source>
        <translation>Restore the data of all users: %1?<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Nykyiset tiedot tallentuvat ensin omaksi varmuuskopiokseen, joten palautuksen voi perua.</source>
        <translation>The current data is first saved as a backup of its own, so the restore can be undone.</translation>
    </message>
    <message>
        <source>Tiedosto, jota ei voitu ottaa käyttöön, tallentuu ensin omaksi varmuuskopiokseen.</source>
        <translation>The file that could not be opened is first saved as a backup of its own.</translation>
    </message>
    <message>
        <source>Palauta käyttäjä</source>
        <translation>Restore one user</translation>
    </message>
    <message>
        <source>Valitse käyttäjä, jonka nimi, tausta ja molemmat viikot palautetaan (%1). Muiden käyttäjien tiedot eivät muutu.</source>
        <translation>Choose the user whose name, background and both weeks are restored (%1). The other users&apos; data does not change.</translation>
    </message>
    <message>
        <source>Varmuuskopion käyttäjät</source>
        <translation>The users in the backup</translation>
    </message>
    <message>
        <source>Palauta valittu käyttäjä</source>
        <translation>Restore the chosen user</translation>
    </message>
    <message>
        <source>Varmuuskopiossa ei ole käyttäjiä.</source>
        <translation>There are no users in the backup.</translation>
    </message>
    <message>
        <source>Tervetuloa</source>
        <translation>Welcome</translation>
    </message>
    <message>
        <source>Tervetuloa Lukujärjestys- ohjelmaan!</source>
        <translation>Welcome to the Timetable program!</translation>
    </message>
    <message>
        <source>Kirjoita nimesi, niin pääset aloittamaan.</source>
        <translation>Type your name to get started.</translation>
    </message>
    <message>
        <source>Paina tästä, jos et halua tehdä lukujärjestystä vielä</source>
        <translation>Press here if you do not want to make a timetable yet</translation>
    </message>
    <message>
        <source>Luettelon tiedoista puuttuu arvo.</source>
        <translation>A value is missing from the list&apos;s data.</translation>
    </message>
    <message>
        <source>Tieto on väärää muotoa.</source>
        <translation>The data is in the wrong form.</translation>
    </message>
    <message>
        <source>kansion tilalla on linkki: </source>
        <translation>there is a link in place of the folder: </translation>
    </message>
    <message>
        <source>kansion tilalla on tiedosto: </source>
        <translation>there is a file in place of the folder: </translation>
    </message>
</context>
<context>
    <name>Komentorivi</name>
    <message>
        <source>viikkari: tiedot kansiossa %1; ikkuna &quot;%2&quot; suljettiin vastaamatta</source>
        <translation>viikkari: data in the folder %1; the window &quot;%2&quot; was closed unanswered</translation>
    </message>
    <message>
        <source>Näyttää tämän ohjeen ja päättyy.</source>
        <translation>Shows this help and ends.</translation>
    </message>
    <message>
        <source>Näyttää ohjelman version ja päättyy.</source>
        <translation>Shows the program&apos;s version and ends.</translation>
    </message>
    <message>
        <source>Käy koko käynnistyksen läpi näyttämättä ikkunaa ja kysymättä mitään
(tietokansio, varmuuskopio, tiivistys ja viimeisin käyttäjä) ja päättyy:
tila 0, kun kaikki onnistui, muuten 1 ja virhe kerrotaan.</source>
        <translation>Goes through the whole start without showing a window or asking anything
(the data folder, the backup, the compaction and the last user) and ends:
status 0 when all of it worked, otherwise 1 and the error is told.</translation>
    </message>
    <message>
        <source>Kokeile: viikkari --help</source>
        <translation>Try: viikkari --help</translation>
    </message>
    <message>
        <source>tuntematon valitsin: %1%2</source>
        <translation>unknown option: %1%2</translation>
    </message>
    <message>
        <source>valitsimelta puuttuu arvo: %1</source>
        <translation>the option needs a value: %1</translation>
    </message>
    <message>
        <source>valitsin ei ota arvoa: %1</source>
        <translation>the option takes no value: %1</translation>
    </message>
    <message>
        <source>ylimääräinen argumentti: %1
</source>
        <translation>extra argument: %1
</translation>
    </message>
    <message>
        <source>Viikkari ei avaa tiedostoja komentoriviltä; tiedot ovat sen omassa tietokansiossa.
</source>
        <translation>Viikkari opens no files from the command line; its data is in its own data folder.
</translation>
    </message>
    <message>
        <source>Käyttö: viikkari [valitsin]
Oppilaan viikkolukujärjestys, A- ja B-viikko.

Valitsimet:
</source>
        <translation>Usage: viikkari [option]
A pupil&apos;s weekly timetable, week A and week B.

Options:
</translation>
    </message>
    <message>
        <source>
Ilman valitsinta ohjelma avautuu. Ohjelman ohje aukeaa näppäimellä F1;
katso myös: man viikkari</source>
        <translation>
Without an option the program opens. The program&apos;s help opens with the F1 key;
see also: man viikkari</translation>
    </message>
    <message>
        <source>viikkari: tiedot kansiossa </source>
        <translation>viikkari: data in the folder </translation>
    </message>
</context>
<context>
    <name>Lukujarjestys</name>
    <message>
        <source>Lukujärjestys: </source>
        <translation>Timetable: </translation>
    </message>
    <message>
        <source>Lukujärjestys.ics</source>
        <translation>Timetable.ics</translation>
    </message>
    <message>
        <source>Lukujärjestys-%1.ics</source>
        <translation>Timetable-%1.ics</translation>
    </message>
    <message>
        <source>Kalenteriin vieminen ei onnistunut: </source>
        <translation>Exporting to the calendar failed: </translation>
    </message>
    <message>
        <source>Vie kalenteriin</source>
        <translation>Export to calendar</translation>
    </message>
    <message>
        <source>Lukujärjestyksen tunnit viedään kalenteritiedostoon (.ics) joka toisella viikolla toistuvina tapahtumina.</source>
        <translation>The timetable&apos;s lessons are exported to a calendar file (.ics) as events that repeat every other week.</translation>
    </message>
    <message>
        <source>&amp;Alkaen:</source>
        <translation>&amp;From:</translation>
    </message>
    <message>
        <source>&amp;Päättyen:</source>
        <translation>&amp;Until:</translation>
    </message>
    <message>
        <source>Tämä viikko on A-viikko</source>
        <translation>This week is week A</translation>
    </message>
    <message>
        <source>Tämä viikko on B-viikko</source>
        <translation>This week is week B</translation>
    </message>
    <message>
        <source>Viikko:</source>
        <translation>Week:</translation>
    </message>
    <message>
        <source>Vie</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Peruuta</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Päättymispäivä on ennen alkamispäivää.</source>
        <translation>The end date is before the start date.</translation>
    </message>
    <message>
        <source>Kalenteritiedostot (*.ics)</source>
        <translation>Calendar files (*.ics)</translation>
    </message>
    <message>
        <source>Kalenteritiedostoa %1 ei voitu kirjoittaa: %2</source>
        <translation>The calendar file %1 could not be written: %2</translation>
    </message>
    <message>
        <source>Lukujärjestys tallennettiin kalenteritiedostoon<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
Tunnit eivät ole vielä kalenterissasi. Avaa tämä tiedosto kalenteriohjelmassa tai tuo se kalenteriisi sen Tuo-toiminnolla. Sen jälkeen kalenteri näyttää A- ja B-viikon tunnit vuorotellen.</source>
        <translation>The timetable was saved in the calendar file<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
The lessons are not in your calendar yet. Open this file in a calendar program or bring it into your calendar with its Import command. After that the calendar shows the lessons of week A and week B in turn.</translation>
    </message>
    <message>
        <source>Kopioi A-viikko B-viikoksi</source>
        <translation>Copy week A to week B</translation>
    </message>
    <message>
        <source>Kopioi B-viikko A-viikoksi</source>
        <translation>Copy week B to week A</translation>
    </message>
    <message>
        <source>Kopioi viikko toiseksi viikoksi</source>
        <translation>Copy the week to the other week</translation>
    </message>
    <message>
        <source>%1-viikolla on jo tekstiä. Korvataanko %1-viikko %2-viikon kellonajoilla ja teksteillä?</source>
        <translation>Week %1 already has text. Replace week %1 with the times and texts of week %2?</translation>
    </message>
    <message>
        <source>Viikon kopiointi ei onnistunut: </source>
        <translation>Copying the week failed: </translation>
    </message>
    <message>
        <source>%1 (%2-viikko, %3. tunti)</source>
        <translation>%1 (week %2, lesson %3)</translation>
    </message>
    <message>
        <source>taustakuvan vaihto</source>
        <translation>change of background picture</translation>
    </message>
    <message>
        <source>tuntematon virhe</source>
        <translation>unknown error</translation>
    </message>
    <message>
        <source>Muutosta ei voitu kumota: </source>
        <translation>The change could not be undone: </translation>
    </message>
    <message>
        <source>Muutosta ei voitu tehdä uudelleen: </source>
        <translation>The change could not be redone: </translation>
    </message>
    <message>
        <source>Viikkoa ei ole.</source>
        <translation>The week does not exist.</translation>
    </message>
    <message>
        <source>Tuntia ei enää ole.</source>
        <translation>The lesson no longer exists.</translation>
    </message>
    <message>
        <source>A-viikko</source>
        <translation>Week A</translation>
    </message>
    <message>
        <source>B-viikko</source>
        <translation>Week B</translation>
    </message>
    <message>
        <source>Viikko %1</source>
        <translation>Week %1</translation>
    </message>
    <message>
        <source>Lukujärjestys</source>
        <translation>Timetable</translation>
    </message>
    <message>
        <source>Lukujärjestys-</source>
        <translation>Timetable-</translation>
    </message>
    <message>
        <source>klo</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Tilarivi</source>
        <translation>Status bar</translation>
    </message>
    <message>
        <source>H.mm</source>
        <translation>H:mm</translation>
    </message>
    <message>
        <source>Lukujärjestys lähti tulostimelle %1 klo %2.</source>
        <translation>The timetable went to the printer %1 at %2.</translation>
    </message>
    <message>
        <source>Lukujärjestys tulostui tiedostoon %1 klo %2.</source>
        <translation>The timetable was printed to the file %1 at %2.</translation>
    </message>
    <message>
        <source>Lukujärjestystä ei voitu tulostaa, koska tietokoneella ei ole oletustulostinta.</source>
        <translation>The timetable could not be printed, because the computer has no default printer.</translation>
    </message>
    <message>
        <source>Lukujärjestystä ei voitu tulostaa: tulostin ei ottanut sivua vastaan (%1).</source>
        <translation>The timetable could not be printed: the printer did not accept the page (%1).</translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
Haluatko tallentaa saman sivun PDF-tiedostoksi? Sen voi tulostaa myöhemmin toisella koneella tai lähettää toiselle.</source>
        <translation><byte value="xd"/>
<byte value="xd"/>
Do you want to save the same page as a PDF file? You can print it later on another computer or send it to someone.</translation>
    </message>
    <message>
        <source>Tulostus ei onnistunut</source>
        <translation>Printing failed</translation>
    </message>
    <message>
        <source>Tallenna lukujärjestys PDF-tiedostoksi</source>
        <translation>Save the timetable as a PDF file</translation>
    </message>
    <message>
        <source>PDF-tiedostot (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>Lukujärjestys tallentui PDF-tiedostoon %1 klo %2.</source>
        <translation>The timetable was saved in the PDF file %1 at %2.</translation>
    </message>
    <message>
        <source>PDF-tiedostoa %1 ei voitu tallentaa (%2).</source>
        <translation>The PDF file %1 could not be saved (%2).</translation>
    </message>
    <message>
        <source>Tallennus ei onnistunut</source>
        <translation>Saving failed</translation>
    </message>
    <message>
        <source>Tulostuksen esikatselu ei avautunut (%1).</source>
        <translation>The print preview did not open (%1).</translation>
    </message>
    <message>
        <source>tämä viikko </source>
        <translation>this week </translation>
    </message>
    <message>
        <source>ensi viikko </source>
        <translation>next week </translation>
    </message>
    <message>
        <source>viikko </source>
        <translation>week </translation>
    </message>
    <message>
        <source>Taustakuva</source>
        <translation>Background picture</translation>
    </message>
    <message>
        <source>Kumoa</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Kumoa: </source>
        <translation>Undo: </translation>
    </message>
    <message>
        <source>Tee uudelleen</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Tee uudelleen: </source>
        <translation>Redo: </translation>
    </message>
    <message>
        <source>tänään</source>
        <translation>today</translation>
    </message>
    <message>
        <source>Taustakuvat</source>
        <translation>Background pictures</translation>
    </message>
    <message>
        <source>Komennot</source>
        <translation>Commands</translation>
    </message>
    <message>
        <source>Tämä viikko (viikko %1) on %2-viikko: se näkyy nyt.</source>
        <translation>This week (week %1) is week %2: it shows now.</translation>
    </message>
    <message>
        <source>nyt</source>
        <translation>now</translation>
    </message>
    <message>
        <source>Käyttäjä %1, %2</source>
        <translation>User %1, %2</translation>
    </message>
    <message>
        <source>Tämä viikko on %1-viikko.</source>
        <translation>This week is week %1.</translation>
    </message>
    <message>
        <source>Tänään on %1.</source>
        <translation>Today is %1.</translation>
    </message>
    <message>
        <source>Nyt on tunti klo %1.</source>
        <translation>Now is the lesson at %1.</translation>
    </message>
    <message>
        <source>Nyt on tunti klo %1: %2.</source>
        <translation>Now is the lesson at %1: %2.</translation>
    </message>
    <message>
        <source>Virhe: </source>
        <translation>Error: </translation>
    </message>
    <message>
        <source>Haluatko yrittää uudestaan?</source>
        <translation>Do you want to try again?</translation>
    </message>
    <message>
        <source>Tieto on väärää muotoa.</source>
        <translation>The data is in the wrong form.</translation>
    </message>
    <message>
        <source>Päivättyjä varmuuskopioita ei voi tallentaa: </source>
        <translation>Dated backups cannot be saved: </translation>
    </message>
    <message>
        <source><byte value="xd"/>
Lukujärjestykset ovat tallessa, mutta vanhempia varmuuskopioita ei nyt säilytetä. Pyydä aikuista tai opettajaa korjaamaan kansio.</source>
        <translation><byte value="xd"/>
The timetables are safe, but older backups are not kept now. Ask an adult or a teacher to put the folder right.</translation>
    </message>
    <message>
        <source>Palauta varmuuskopio…</source>
        <translation>Restore a backup…</translation>
    </message>
    <message>
        <source>Virhe tietokannan käyttöönotossa</source>
        <translation>Error opening the database</translation>
    </message>
    <message>
        <source>Viikkari on jo auki tässä kansiossa. Käytä jo avointa ikkunaa.</source>
        <translation>Viikkari is already open in this folder. Use the window that is already open.</translation>
    </message>
    <message>
        <source>Täältä vaihdetaan taustakuvaa</source>
        <translation>Change the background picture here</translation>
    </message>
    <message>
        <source>Taustakuva %1</source>
        <translation>Background picture %1</translation>
    </message>
    <message>
        <source>Taustakuva %1: %2</source>
        <translation>Background picture %1: %2</translation>
    </message>
    <message>
        <source>taivas</source>
        <translation>sky</translation>
    </message>
    <message>
        <source>niitty</source>
        <translation>meadow</translation>
    </message>
    <message>
        <source>auringonlasku</source>
        <translation>sunset</translation>
    </message>
    <message>
        <source>meri</source>
        <translation>sea</translation>
    </message>
    <message>
        <source>tähtitaivas</source>
        <translation>starry sky</translation>
    </message>
    <message>
        <source>ruutupaperi</source>
        <translation>squared paper</translation>
    </message>
    <message>
        <source>Vaihda käyttäjää...</source>
        <translation>Change user...</translation>
    </message>
    <message>
        <source>Vaihdetaan käyttäjää</source>
        <translation>Change the user</translation>
    </message>
    <message>
        <source>Vaihda käyttäjää</source>
        <translation>Change user</translation>
    </message>
    <message>
        <source>A-viikko näkyviin</source>
        <translation>Show week A</translation>
    </message>
    <message>
        <source>B-viikko näkyviin</source>
        <translation>Show week B</translation>
    </message>
    <message>
        <source>Leikkaa</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Leikkaa tekstiä</source>
        <translation>Cut text</translation>
    </message>
    <message>
        <source>Kopioi</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Kopioi tekstiä</source>
        <translation>Copy text</translation>
    </message>
    <message>
        <source>Liitä</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Liitä tekstiä</source>
        <translation>Paste text</translation>
    </message>
    <message>
        <source>Tulosta</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Tulostetaan näytössä oleva</source>
        <translation>Print what is on the screen</translation>
    </message>
    <message>
        <source>Tulosta viikko</source>
        <translation>Print the week</translation>
    </message>
    <message>
        <source>esikatselu Ctrl+Vaihto+P</source>
        <translation>preview Ctrl+Shift+P</translation>
    </message>
    <message>
        <source>Ohjeet</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Ohje</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Lopeta</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Poistutaan lukujärjestyksestä</source>
        <translation>Leave the timetable</translation>
    </message>
    <message>
        <source>Sulje Viikkari</source>
        <translation>Close Viikkari</translation>
    </message>
    <message>
        <source>Unohda, kumpi viikko on nyt</source>
        <translation>Forget which week it is now</translation>
    </message>
    <message>
        <source>Kumoa viimeisin muutos</source>
        <translation>Undo the last change</translation>
    </message>
    <message>
        <source>Tee kumottu muutos uudelleen</source>
        <translation>Redo the undone change</translation>
    </message>
    <message>
        <source>Vie kalenteriin...</source>
        <translation>Export to calendar...</translation>
    </message>
    <message>
        <source>Aineiden värit</source>
        <translation>Subject colours</translation>
    </message>
    <message>
        <source>Esikatsele ja tulosta...</source>
        <translation>Preview and print...</translation>
    </message>
    <message>
        <source>Palauta varmuuskopio...</source>
        <translation>Restore a backup...</translation>
    </message>
    <message>
        <source>Suurenna tekstiä</source>
        <translation>Larger text</translation>
    </message>
    <message>
        <source>Pienennä tekstiä</source>
        <translation>Smaller text</translation>
    </message>
    <message>
        <source>Tekstin oletuskoko</source>
        <translation>Default text size</translation>
    </message>
    <message>
        <source>Seuraava alue</source>
        <translation>Next area</translation>
    </message>
    <message>
        <source>Edellinen alue</source>
        <translation>Previous area</translation>
    </message>
    <message>
        <source>Käyttäjän taustakuvan numero puuttuu tai ei kelpaa.</source>
        <translation>The number of the user&apos;s background picture is missing or not valid.</translation>
    </message>
    <message>
        <source>Varmuuskopiota ei voitu palauttaa: </source>
        <translation>The backup could not be restored: </translation>
    </message>
    <message>
        <source>Käyttäjää ei ole varmuuskopiossa.</source>
        <translation>The user is not in the backup.</translation>
    </message>
    <message>
        <source>Käyttäjä %1 on jo tallessa. Korvataanko hänen A- ja B-viikkonsa varmuuskopion viikoilla? Nykyiset viikot jäävät varmuuskopioon.</source>
        <translation>The user %1 is already there. Replace their week A and week B with the backup&apos;s weeks? The current weeks stay in a backup.</translation>
    </message>
    <message>
        <source>Kuvaa ei ole.</source>
        <translation>The picture does not exist.</translation>
    </message>
    <message>
        <source>maanantai</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>tiistai</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>keskiviikko</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>torstai</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>perjantai</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>lauantai</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>sunnuntai</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>alkamisaika</source>
        <translation>start time</translation>
    </message>
    <message>
        <source>%1.–%2.%3.</source>
        <translation>%1–%2/%3</translation>
    </message>
    <message>
        <source>%1.%2.–%3.%4.</source>
        <translation>%1/%2–%3/%4</translation>
    </message>
    <message>
        <source>kalenteriosa on eri versiota kuin ohjelma</source>
        <translation>the calendar part is of another version than the program</translation>
    </message>
    <message>
        <source>Lukujärjestystä ei voitu tulostaa. %1.</source>
        <translation>The timetable could not be printed. %1.</translation>
    </message>
    <message>
        <source>%1 on nyt taustana.</source>
        <translation>%1 is now the background.</translation>
    </message>
    <message>
        <source>Tallenna PDF-tiedostoksi...</source>
        <translation>Save as PDF file...</translation>
    </message>
    <message>
        <source>Pikavalikko</source>
        <translation>Context menu</translation>
    </message>
</context>
<context>
    <name>Ohjelma</name>
    <message>
        <source>%1, linkki</source>
        <translation>%1, link</translation>
    </message>
    <message>
        <source>Kopioitu.</source>
        <translation>Copied.</translation>
    </message>
    <message>
        <source>Leikattu.</source>
        <translation>Cut.</translation>
    </message>
    <message>
        <source>Haettua tietoa ei ole.</source>
        <translation>The data looked for is not there.</translation>
    </message>
    <message>
        <source>tiedosto on linkki, eikä sitä kopioida: </source>
        <translation>the file is a link and is not copied: </translation>
    </message>
    <message>
        <source>kotikansiota ei löydy, eikä ohjelman kansioon voi kirjoittaa: </source>
        <translation>the home folder is not found, and the program&apos;s folder cannot be written to: </translation>
    </message>
    <message>
        <source>Ohjelman kansioon %1 ei voi kirjoittaa.<byte value="xd"/>
<byte value="xd"/>
Lukujärjestykset kopioitiin sieltä kansioon %2, ja ohjelma käyttää tästä lähtien niitä.<byte value="xd"/>
<byte value="xd"/>
Alkuperäiset tiedostot jäivät ennalleen.</source>
        <translation>The program&apos;s folder %1 cannot be written to.<byte value="xd"/>
<byte value="xd"/>
The timetables were copied from there to the folder %2, and the program uses them from now on.<byte value="xd"/>
<byte value="xd"/>
The original files were left as they were.</translation>
    </message>
    <message>
        <source>Sarakkeen numero ei kelpaa.</source>
        <translation>The column number is not valid.</translation>
    </message>
    <message>
        <source>tyhjä</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>Tätä ei voi tallentaa tähän ruutuun.<byte value="xd"/>
</source>
        <translation>This cannot be saved in this cell.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Muutosta ei voitu tallentaa.<byte value="xd"/>
</source>
        <translation>The change could not be saved.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Viikkari kohtasi virheen, josta se ei pääse jatkamaan, ja sulkeutuu. Kaikki jo tallentunut on tallessa: käynnistä Viikkari uudestaan.<byte value="xd"/>
<byte value="xd"/>
Virhe %1: %2</source>
        <translation>Viikkari met an error it cannot go on from, and closes. Everything already saved is safe: start Viikkari again.<byte value="xd"/>
<byte value="xd"/>
Error %1: %2</translation>
    </message>
    <message>
        <source>Muisti ei riitä</source>
        <translation>Not enough memory</translation>
    </message>
    <message>
        <source>Sisäinen virhe</source>
        <translation>Internal error</translation>
    </message>
    <message>
        <source>Ohjeen teksti</source>
        <translation>The help text</translation>
    </message>
    <message>
        <source>Viikkari – Ohje</source>
        <translation>Viikkari – Help</translation>
    </message>
    <message>
        <source>Ohje</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Ohjetiedostoa ei löytynyt: %1</source>
        <translation>The help file was not found: %1</translation>
    </message>
    <message>
        <source>tiedostoa ei voi lukea</source>
        <translation>the file cannot be read</translation>
    </message>
    <message>
        <source>ei tavallinen tiedosto</source>
        <translation>not an ordinary file</translation>
    </message>
    <message>
        <source>kuva on liian suuri</source>
        <translation>the picture is too large</translation>
    </message>
    <message>
        <source>tiedosto muuttui kesken lukemisen</source>
        <translation>the file changed while it was read</translation>
    </message>
    <message>
        <source>ei BMP- eikä GIF-kuva</source>
        <translation>neither a BMP nor a GIF picture</translation>
    </message>
    <message>
        <source>kuva on vajaa</source>
        <translation>the picture is incomplete</translation>
    </message>
    <message>
        <source>kuva on vioittunut</source>
        <translation>the picture is damaged</translation>
    </message>
    <message>
        <source>tulostusjärjestelmää (CUPS) ei löydy</source>
        <translation>the printing system (CUPS) is not found</translation>
    </message>
    <message>
        <source>tulostus ei käynnisty</source>
        <translation>printing does not start</translation>
    </message>
    <message>
        <source>tulostus ei valmistunut</source>
        <translation>printing did not finish</translation>
    </message>
    <message>
        <source>uusi sivu ei onnistu</source>
        <translation>a new page cannot be started</translation>
    </message>
    <message>
        <source>PDF-tiedostoa ei voi kirjoittaa</source>
        <translation>the PDF file cannot be written</translation>
    </message>
    <message>
        <source>tyhjä avain</source>
        <translation>empty key</translation>
    </message>
    <message>
        <source>Toimintoa ei voi tehdä</source>
        <translation>This cannot be done</translation>
    </message>
    <message>
        <source>Tiedostoa ei löydy</source>
        <translation>The file is not found</translation>
    </message>
    <message>
        <source>Tiedosto on jo olemassa</source>
        <translation>The file already exists</translation>
    </message>
    <message>
        <source>Tiedoston käyttö ei onnistu</source>
        <translation>The file cannot be used</translation>
    </message>
    <message>
        <source>Arvo ei kelpaa</source>
        <translation>The value is not valid</translation>
    </message>
    <message>
        <source>Luettelossa ei ole tätä kohtaa</source>
        <translation>The list has no such entry</translation>
    </message>
    <message>
        <source>Kuvan muoto ei kelpaa</source>
        <translation>The picture&apos;s format is not valid</translation>
    </message>
    <message>
        <source>Tulostinvirhe</source>
        <translation>Printer error</translation>
    </message>
    <message>
        <source>Tällä numerolla ei ole painiketta eikä kuvaa</source>
        <translation>There is no button or picture with this number</translation>
    </message>
    <message>
        <source>Painiketta tai kuvaa ei löydy</source>
        <translation>The button or picture is not found</translation>
    </message>
    <message>
        <source>Sama nimi on jo käytössä</source>
        <translation>The same name is already in use</translation>
    </message>
    <message>
        <source>Tuntematon virhe</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>: oletustulostinta ei ole</source>
        <translation>: there is no default printer</translation>
    </message>
    <message>
        <source>Aikavyöhykettä %1 ei löydy.</source>
        <translation>The time zone %1 is not found.</translation>
    </message>
    <message>
        <source>tiedostoa %1 ei ole</source>
        <translation>the file %1 does not exist</translation>
    </message>
    <message>
        <source>tulostusosa on eri versiota kuin ohjelma</source>
        <translation>the printing part is of another version than the program</translation>
    </message>
    <message>
        <source>Ohjelman osaa ei voi ladata</source>
        <translation>A part of the program cannot be loaded</translation>
    </message>
    <message>
        <source>Leikepöydällä ei ole tekstiä.</source>
        <translation>There is no text on the clipboard.</translation>
    </message>
    <message>
        <source>Ilmoitukset</source>
        <translation>Notifications</translation>
    </message>
</context>
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Folder</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Drive</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>%1 File</source>
        <translation>%1 File</translation>
    </message>
</context>
<context>
    <name>QAbstractSpinBox</name>
    <message>
        <source>&amp;Select All</source>
        <translation>&amp;Select All</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>Files</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>Are you sure you want to delete &apos;%1&apos;?</source>
        <translation>Are you sure you want to delete &apos;%1&apos;?</translation>
    </message>
    <message>
        <source>List of places and bookmarks</source>
        <translation>List of places and bookmarks</translation>
    </message>
    <message>
        <source>File Folder</source>
        <translation>File Folder</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>&amp;New Folder</source>
        <translation>&amp;New Folder</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Look in:</source>
        <translation>Look in:</translation>
    </message>
    <message>
        <source>Create a New Folder</source>
        <translation>Create a New Folder</translation>
    </message>
    <message>
        <source>%1 File</source>
        <translation>%1 File</translation>
    </message>
    <message>
        <source>Sidebar</source>
        <translation>Sidebar</translation>
    </message>
    <message>
        <source>&amp;Choose</source>
        <translation>&amp;Choose</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Go forward</source>
        <translation>Go forward</translation>
    </message>
    <message>
        <source>Go to the parent directory</source>
        <translation>Go to the parent directory</translation>
    </message>
    <message>
        <source>Recent Places</source>
        <translation>Recent Places</translation>
    </message>
    <message>
        <source>Go back</source>
        <translation>Go back</translation>
    </message>
    <message>
        <source>Change to detail view mode</source>
        <translation>Change to detail view mode</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Shortcut</translation>
    </message>
    <message>
        <source>Change to list view mode</source>
        <translation>Change to list view mode</translation>
    </message>
</context>
<context>
    <name>QFileSystemModel</name>
    <message>
        <source>Computer</source>
        <translation>Computer</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation>Invalid filename</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abort</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Restore Defaults</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>N&amp;o to All</source>
        <translation>N&amp;o to All</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation>Save All</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>Yes to &amp;All</source>
        <translation>Yes to &amp;All</translation>
    </message>
</context>
<context>
    <name>QPrintPreviewDialog</name>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Print Preview</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Fit page</source>
        <translation>Fit page</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Fit width</source>
        <translation>Fit width</translation>
    </message>
    <message>
        <source>Page Setup</source>
        <translation>Page Setup</translation>
    </message>
    <message>
        <source>Page setup</source>
        <translation>Page setup</translation>
    </message>
    <message>
        <source>Show overview of all pages</source>
        <translation>Show overview of all pages</translation>
    </message>
    <message>
        <source>First page</source>
        <translation>First page</translation>
    </message>
    <message>
        <source>Last page</source>
        <translation>Last page</translation>
    </message>
    <message>
        <source>Show single page</source>
        <translation>Show single page</translation>
    </message>
    <message>
        <source>Export to PDF</source>
        <translation>Export to PDF</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Show facing pages</source>
        <translation>Show facing pages</translation>
    </message>
</context>
<context>
    <name>QWidgetTextControl</name>
    <message>
        <source>Cu&amp;t</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Copy &amp;Link Location</source>
        <translation>Copy &amp;Link Location</translation>
    </message>
</context>
<context>
    <name>Tiedostot</name>
    <message>
        <source>käyttöoikeus puuttuu</source>
        <translation>permission is missing</translation>
    </message>
    <message>
        <source>tiedosto on käytössä</source>
        <translation>the file is in use</translation>
    </message>
    <message>
        <source>levy on vain luettavissa</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>levy on täynnä</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>tiedosto on liian suuri</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>kohde on kansio</source>
        <translation>the target is a folder</translation>
    </message>
    <message>
        <source>polun osa ei ole kansio</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>kansio ei ole tyhjä</source>
        <translation>the folder is not empty</translation>
    </message>
    <message>
        <source>tiedosto on jo olemassa</source>
        <translation>the file already exists</translation>
    </message>
    <message>
        <source>lähde ja kohde ovat eri levyillä</source>
        <translation>the source and the target are on different disks</translation>
    </message>
    <message>
        <source>tiedostoa tai kansiota ei löydy</source>
        <translation>the file or folder is not found</translation>
    </message>
    <message>
        <source>nimi on liian pitkä</source>
        <translation>the name is too long</translation>
    </message>
    <message>
        <source>nimi on linkki, eikä sitä seurata</source>
        <translation>the name is a link and is not followed</translation>
    </message>
    <message>
        <source>levyn luku tai kirjoitus epäonnistui</source>
        <translation>reading or writing the disk failed</translation>
    </message>
    <message>
        <source>virheellinen nimi</source>
        <translation>invalid name</translation>
    </message>
    <message>
        <source>muisti ei riitä</source>
        <translation>not enough memory</translation>
    </message>
    <message>
        <source>liian monta tiedostoa auki</source>
        <translation>too many files open</translation>
    </message>
    <message>
        <source>tiedosto on toisen ohjelman lukitsema</source>
        <translation>the file is locked by another program</translation>
    </message>
    <message>
        <source>kohde ei ole tavallinen tiedosto</source>
        <translation>the target is not an ordinary file</translation>
    </message>
    <message>
        <source>järjestelmävirhe %1</source>
        <translation>system error %1</translation>
    </message>
</context>
<context>
    <name>Tietokanta</name>
    <message>
        <source>Levyn käyttö epäonnistui: %1</source>
        <translation>Using the disk failed: %1</translation>
    </message>
    <message>
        <source>Tiedosto %1 on symbolinen linkki. Ohjelma ei avaa, kirjoita eikä nimeä tietokantaa linkin kautta: korvaa linkki oikealla tiedostolla tai poista se.</source>
        <translation>The file %1 is a symbolic link. The program does not open, write or rename the database through a link: replace the link with the real file or delete it.</translation>
    </message>
    <message>
        <source>Tiedosto %1 ei ole tavallinen tiedosto (se on esimerkiksi kansio, nimetty putki tai laite). Ohjelma ei avaa sitä: poista se.</source>
        <translation>The file %1 is not an ordinary file (it is, for example, a folder, a named pipe or a device). The program does not open it: delete it.</translation>
    </message>
    <message>
        <source>Tietokantatiedostoa ei löydy: %1</source>
        <translation>The database file is not found: %1</translation>
    </message>
    <message>
        <source>Tietokanta on suljettu.</source>
        <translation>The database is closed.</translation>
    </message>
    <message>
        <source>Taulukkoa tai kyselyä &apos;%1&apos; ei löydy.</source>
        <translation>The table or query &apos;%1&apos; is not found.</translation>
    </message>
    <message>
        <source>Taulukon %1 rivejä ei voi yksilöidä: sen sarakkeiden nimet peittävät rivitunnisteen.</source>
        <translation>The rows of the table %1 cannot be told apart: its column names hide the row id.</translation>
    </message>
    <message>
        <source>Indeksin &apos;%1&apos; kaikki sarakkeet eivät ole taulukon kenttiä.</source>
        <translation>Not all columns of the index &apos;%1&apos; are fields of the table.</translation>
    </message>
    <message>
        <source>Indeksillä &apos;%1&apos; ei ole kenttiä.</source>
        <translation>The index &apos;%1&apos; has no fields.</translation>
    </message>
    <message>
        <source>Indeksiä &apos;%1&apos; ei löydy.</source>
        <translation>The index &apos;%1&apos; is not found.</translation>
    </message>
    <message>
        <source>Tiedosto %1 on jo olemassa.</source>
        <translation>The file %1 already exists.</translation>
    </message>
    <message>
        <source>Virheellinen kieliasetus: %1</source>
        <translation>Invalid language setting: %1</translation>
    </message>
    <message>
        <source>Kyselyä &apos;%1&apos; ei löydy.</source>
        <translation>The query &apos;%1&apos; is not found.</translation>
    </message>
    <message>
        <source>Kyselyllä täytyy olla nimi.</source>
        <translation>The query must have a name.</translation>
    </message>
    <message>
        <source>Kysely &apos;%1&apos; on jo olemassa.</source>
        <translation>The query &apos;%1&apos; already exists.</translation>
    </message>
    <message>
        <source>Kysely &apos;%1&apos; ei ole ohjelman oma käyttäjän tuntien poisto, eikä sitä suoriteta.</source>
        <translation>The query &apos;%1&apos; is not the program&apos;s own deletion of a user&apos;s lessons and is not run.</translation>
    </message>
    <message>
        <source>Kenttää &apos;kid&apos; ei löydy.</source>
        <translation>The field &apos;kid&apos; is not found.</translation>
    </message>
    <message>
        <source>Kysely on tyhjä.</source>
        <translation>The query is empty.</translation>
    </message>
    <message>
        <source>Kyselyssä saa olla vain yksi lause.</source>
        <translation>The query may hold only one statement.</translation>
    </message>
    <message>
        <source>Vain toimintakyselyn voi suorittaa.</source>
        <translation>Only an action query can be run.</translation>
    </message>
    <message>
        <source>Kansiota %1 ei ole.</source>
        <translation>The folder %1 does not exist.</translation>
    </message>
    <message>
        <source>Tietokantatiedosto %1 on vahingoittunut tai sen rakenne on väärä.</source>
        <translation>The database file %1 is damaged or its structure is wrong.</translation>
    </message>
    <message>
        <source>Tiivistetty tiedosto %1 vaihtui kesken.</source>
        <translation>The compacted file %1 was replaced midway.</translation>
    </message>
    <message>
        <source>Tiivistetyn tiedoston %1 kirjoitus jäi kesken.</source>
        <translation>Writing the compacted file %1 did not finish.</translation>
    </message>
    <message>
        <source>Tiivistetty tiedosto on jo paikallaan.</source>
        <translation>The compacted file is already in place.</translation>
    </message>
    <message>
        <source>Tietokanta on toisen ohjelman käytössä.</source>
        <translation>The database is in use by another program.</translation>
    </message>
    <message>
        <source>Tietolähteen täytyy olla yhden taulukon SELECT-kysely.</source>
        <translation>The data source must be a SELECT query on one table.</translation>
    </message>
    <message>
        <source>Saraketta %1 ei ole.</source>
        <translation>The column %1 does not exist.</translation>
    </message>
    <message>
        <source>Haettua tietoa ei ole.</source>
        <translation>The data looked for is not there.</translation>
    </message>
    <message>
        <source>Saraketta %1 ei voi päivittää.</source>
        <translation>The column %1 cannot be updated.</translation>
    </message>
    <message>
        <source>Tieto on jo poistettu.</source>
        <translation>The data has already been deleted.</translation>
    </message>
    <message>
        <source>Tietolähteen tietokantaa ei ole asetettu.</source>
        <translation>The data source&apos;s database has not been set.</translation>
    </message>
    <message>
        <source>Tieto ei sovi kenttään %1.</source>
        <translation>The data does not fit the field %1.</translation>
    </message>
    <message>
        <source>Kenttään %1 mahtuu enintään %2 merkkiä.</source>
        <translation>The field %1 holds at most %2 characters.</translation>
    </message>
    <message>
        <source>Kenttää &apos;%1&apos; ei löydy.</source>
        <translation>The field &apos;%1&apos; is not found.</translation>
    </message>
    <message>
        <source>Laskurikentän arvot ovat loppuneet.</source>
        <translation>The counter field has run out of values.</translation>
    </message>
    <message>
        <source>Indeksiä voi käyttää vain taulukkotyyppisessä tietuejoukossa.</source>
        <translation>An index can be used only in a recordset of table kind.</translation>
    </message>
    <message>
        <source>Hakua ei voi tehdä ilman nykyistä indeksiä.</source>
        <translation>A seek cannot be made without a current index.</translation>
    </message>
    <message>
        <source>Hakuehto &apos;%1&apos; ei ole tuettu.</source>
        <translation>The seek condition &apos;%1&apos; is not supported.</translation>
    </message>
    <message>
        <source>Hakuavaimia on enemmän kuin indeksissä on kenttiä.</source>
        <translation>There are more seek keys than the index has fields.</translation>
    </message>
    <message>
        <source>Tähän tietuejoukkoon ei voi lisätä.</source>
        <translation>This recordset cannot be added to.</translation>
    </message>
    <message>
        <source>Tätä tietuejoukkoa ei voi muokata.</source>
        <translation>This recordset cannot be edited.</translation>
    </message>
    <message>
        <source>Päivitys ilman AddNew- tai Edit-toimintoa.</source>
        <translation>An update without AddNew or Edit.</translation>
    </message>
    <message>
        <source>Laskurikenttää %1 ei voi muuttaa.</source>
        <translation>The counter field %1 cannot be changed.</translation>
    </message>
    <message>
        <source>Tästä tietuejoukosta ei voi poistaa.</source>
        <translation>Nothing can be deleted from this recordset.</translation>
    </message>
    <message>
        <source>Taulukkotyyppinen tietuejoukko vaatii taulukon nimen.</source>
        <translation>A recordset of table kind needs a table name.</translation>
    </message>
    <message>
        <source>Tietuejoukon tyyppi %1 ei ole tuettu.</source>
        <translation>The recordset kind %1 is not supported.</translation>
    </message>
    <message>
        <source>Tietokantatiedosto on vahingoittunut.</source>
        <translation>The database file is damaged.</translation>
    </message>
    <message>
        <source>Tiedosto ei ole tietokanta.</source>
        <translation>The file is not a database.</translation>
    </message>
    <message>
        <source>Tietokantatiedostoa ei voi avata: %1.</source>
        <translation>The database file cannot be opened: %1.</translation>
    </message>
    <message>
        <source>Tietokantatiedostoa ei voi avata.</source>
        <translation>The database file cannot be opened.</translation>
    </message>
    <message>
        <source>Levy on täynnä.</source>
        <translation>The disk is full.</translation>
    </message>
    <message>
        <source>Tietokantaan ei voi kirjoittaa: tiedosto tai sen kansio on vain luettavissa.</source>
        <translation>The database cannot be written to: the file or its folder is read-only.</translation>
    </message>
    <message>
        <source>Käyttöoikeus puuttuu.</source>
        <translation>Permission is missing.</translation>
    </message>
    <message>
        <source>Levy on vain luettavissa.</source>
        <translation>The disk is read-only.</translation>
    </message>
    <message>
        <source>Levyn luku tai kirjoitus epäonnistui.</source>
        <translation>Reading or writing the disk failed.</translation>
    </message>
    <message>
        <source>Muisti ei riitä.</source>
        <translation>Not enough memory.</translation>
    </message>
    <message>
        <source>Tieto on liian suuri.</source>
        <translation>The data is too large.</translation>
    </message>
    <message>
        <source>Tieto on väärää muotoa.</source>
        <translation>The data is in the wrong form.</translation>
    </message>
    <message>
        <source>Tiedosto on liian suuri tälle levylle.</source>
        <translation>The file is too large for this disk.</translation>
    </message>
    <message>
        <source>Tietokannan lukitus epäonnistui.</source>
        <translation>Locking the database failed.</translation>
    </message>
    <message>
        <source>Tietokannan rakenne muuttui kesken.</source>
        <translation>The database&apos;s structure changed midway.</translation>
    </message>
    <message>
        <source>Tietokannan käyttö keskeytyi.</source>
        <translation>Using the database was interrupted.</translation>
    </message>
    <message>
        <source>Tietokantavirhe (koodi %1).</source>
        <translation>Database error (code %1).</translation>
    </message>
    <message>
        <source>Tietuejoukko on suljettu.</source>
        <translation>The recordset is closed.</translation>
    </message>
    <message>
        <source>Tietuejoukko etenee vain eteenpäin.</source>
        <translation>The recordset only goes forward.</translation>
    </message>
</context>
<context>
    <name>fViikkari</name>
    <message>
        <source>Valikot</source>
        <translation>Menus</translation>
    </message>
    <message>
        <source>&amp;Tiedosto</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Muokkaa</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Viikko</source>
        <translation>&amp;Week</translation>
    </message>
    <message>
        <source>&amp;Näytä</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Kä&amp;yttäjät</source>
        <translation>&amp;Users</translation>
    </message>
    <message>
        <source>&amp;Ohje</source>
        <translation>&amp;Help</translation>
    </message>
</context>
</TS>
