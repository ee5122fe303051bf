<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sv_FI" sourcelanguage="fi_FI">
<context>
    <name>Kayttajat</name>
    <message>
        <source>Käyttäjä</source>
        <translation>Användare</translation>
    </message>
    <message>
        <source>Kirjoita nimi</source>
        <translation>Skriv namnet</translation>
    </message>
    <message>
        <source>Nimi</source>
        <translation>Namn</translation>
    </message>
    <message>
        <source>Klikkaa tästä, kun olet kirjoittanut nimesi</source>
        <translation>Klicka här när du har skrivit ditt namn</translation>
    </message>
    <message>
        <source>Peruuta</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>Klikkaa tästä, jos et halua lisätä/muuttaa nimeä</source>
        <translation>Klicka här om du inte vill lägga till/ändra namnet</translation>
    </message>
    <message>
        <source>Listassa on jo käyttäjä %1.<byte value="xd"/>
Lisätäänkö silti toinen samanniminen käyttäjä?</source>
        <translation>Listan har redan användaren %1.<byte value="xd"/>
Vill du ändå lägga till en användare till med samma namn?</translation>
    </message>
    <message>
        <source>Listassa on jo käyttäjä %1.<byte value="xd"/>
Annetaanko silti sama nimi toisellekin käyttäjälle?</source>
        <translation>Listan har redan användaren %1.<byte value="xd"/>
Vill du ändå ge samma namn till en annan användare?</translation>
    </message>
    <message>
        <source>Käyttäjät</source>
        <translation>Användare</translation>
    </message>
    <message>
        <source>Valitse tästä nimesi, tai paina Uusi, jos nimesi ei ole vielä listassa.</source>
        <translation>Välj ditt namn här, eller tryck på Ny om ditt namn inte finns i listan än.</translation>
    </message>
    <message>
        <source>Uusi</source>
        <translation>Ny</translation>
    </message>
    <message>
        <source>Lisää uusi käyttäjä ja lukujärjestys</source>
        <translation>Lägg till en ny användare och ett nytt schema</translation>
    </message>
    <message>
        <source>Muuta</source>
        <translation>Ändra</translation>
    </message>
    <message>
        <source>Muuta nimeä</source>
        <translation>Ändra namnet</translation>
    </message>
    <message>
        <source>Poista</source>
        <translation>Ta bort</translation>
    </message>
    <message>
        <source>Poista käyttäjä ja lukujärjestys</source>
        <translation>Ta bort användaren och schemat</translation>
    </message>
    <message>
        <source>Palauta varmuuskopio…</source>
        <translation>Återställ säkerhetskopia…</translation>
    </message>
    <message>
        <source>Palauta päivän tiedot varmuuskopiosta (Ctrl+R)</source>
        <translation>Återställ en dags uppgifter från en säkerhetskopia (Ctrl+R)</translation>
    </message>
    <message>
        <source>OK, klikkaa lopuksi tästä</source>
        <translation>OK, klicka här när du är klar</translation>
    </message>
    <message>
        <source>Haluatko varmasti poistaa käyttäjän %1 ja hänen lukujärjestyksensä?</source>
        <translation>Vill du verkligen ta bort användaren %1 och hens schema?</translation>
    </message>
    <message>
        <source> ja %1 muuta</source>
        <translation> och %1 till</translation>
    </message>
    <message>
        <source>Palauta varmuuskopio</source>
        <translation>Återställ säkerhetskopia</translation>
    </message>
    <message>
        <source>Valitse tiedot, jotka palautetaan. Nykyiset tiedot tallentuvat ensin omaksi varmuuskopiokseen, joten palautuksen voi perua.</source>
        <translation>Välj de uppgifter som ska återställas. De nuvarande uppgifterna sparas först som en egen säkerhetskopia, så återställningen kan ångras.</translation>
    </message>
    <message>
        <source>Valitse tiedot, jotka palautetaan. Tiedosto, jota ei voitu ottaa käyttöön, tallentuu ensin omaksi varmuuskopiokseen.</source>
        <translation>Välj de uppgifter som ska återställas. Filen som inte kunde tas i bruk sparas först som en egen säkerhetskopia.</translation>
    </message>
    <message>
        <source>Varmuuskopiot</source>
        <translation>Säkerhetskopior</translation>
    </message>
    <message>
        <source>Palauta</source>
        <translation>Återställ</translation>
    </message>
    <message>
        <source>Palauta valitut tiedot kaikille käyttäjille</source>
        <translation>Återställ de valda uppgifterna för alla användare</translation>
    </message>
    <message>
        <source>Palauta käyttäjä…</source>
        <translation>Återställ en användare…</translation>
    </message>
    <message>
        <source>Palauta valituista tiedoista yksi käyttäjä; muiden tiedot eivät muutu</source>
        <translation>Återställ en användare från de valda uppgifterna; de andras uppgifter ändras inte</translation>
    </message>
    <message>
        <source>d.M.yyyy &apos;klo&apos; H.mm</source>
        <translation>d.M.yyyy &apos;kl.&apos; H.mm</translation>
    </message>
    <message>
        <source>d.M.yyyy</source>
        <translation>d.M.yyyy</translation>
    </message>
    <message>
        <source>Tämän käynnistyksen alussa, </source>
        <translation>När programmet startades nu, </translation>
    </message>
    <message>
        <source>Edellisen käynnistyksen alussa, </source>
        <translation>När programmet startades förra gången, </translation>
    </message>
    <message>
        <source>, ennen keskeytystä</source>
        <translation>, före avbrottet</translation>
    </message>
    <message>
        <source>, ennen palautusta</source>
        <translation>, före återställningen</translation>
    </message>
    <message>
        <source>tiedosto ei ole luettavissa</source>
        <translation>filen kan inte läsas</translation>
    </message>
    <message>
        <source>ei käyttäjiä</source>
        <translation>inga användare</translation>
    </message>
    <message>
        <source>Varmuuskopioita ei vielä ole.</source>
        <translation>Det finns inga säkerhetskopior än.</translation>
    </message>
    <message>
        <source>Palautetaanko kaikkien käyttäjien tiedot: %1?<byte value="xd"/>
</source>
        <translation>Vill du återställa alla användares uppgifter: %1?<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Nykyiset tiedot tallentuvat ensin omaksi varmuuskopiokseen, joten palautuksen voi perua.</source>
        <translation>De nuvarande uppgifterna sparas först som en egen säkerhetskopia, så återställningen kan ångras.</translation>
    </message>
    <message>
        <source>Tiedosto, jota ei voitu ottaa käyttöön, tallentuu ensin omaksi varmuuskopiokseen.</source>
        <translation>Filen som inte kunde tas i bruk sparas först som en egen säkerhetskopia.</translation>
    </message>
    <message>
        <source>Palauta käyttäjä</source>
        <translation>Återställ en användare</translation>
    </message>
    <message>
        <source>Valitse käyttäjä, jonka nimi, tausta ja molemmat viikot palautetaan (%1). Muiden käyttäjien tiedot eivät muutu.</source>
        <translation>Välj den användare vars namn, bakgrund och båda veckor ska återställas (%1). De andra användarnas uppgifter ändras inte.</translation>
    </message>
    <message>
        <source>Varmuuskopion käyttäjät</source>
        <translation>Användarna i säkerhetskopian</translation>
    </message>
    <message>
        <source>Palauta valittu käyttäjä</source>
        <translation>Återställ den valda användaren</translation>
    </message>
    <message>
        <source>Varmuuskopiossa ei ole käyttäjiä.</source>
        <translation>Det finns inga användare i säkerhetskopian.</translation>
    </message>
    <message>
        <source>Tervetuloa</source>
        <translation>Välkommen</translation>
    </message>
    <message>
        <source>Tervetuloa Lukujärjestys- ohjelmaan!</source>
        <translation>Välkommen till schemaprogrammet!</translation>
    </message>
    <message>
        <source>Kirjoita nimesi, niin pääset aloittamaan.</source>
        <translation>Skriv ditt namn, så kan du börja.</translation>
    </message>
    <message>
        <source>Paina tästä, jos et halua tehdä lukujärjestystä vielä</source>
        <translation>Tryck här om du inte vill göra ett schema än</translation>
    </message>
    <message>
        <source>Luettelon tiedoista puuttuu arvo.</source>
        <translation>Ett värde saknas i listans uppgifter.</translation>
    </message>
    <message>
        <source>Tieto on väärää muotoa.</source>
        <translation>Uppgiften har fel form.</translation>
    </message>
    <message>
        <source>kansion tilalla on linkki: </source>
        <translation>i stället för mappen finns en länk: </translation>
    </message>
    <message>
        <source>kansion tilalla on tiedosto: </source>
        <translation>i stället för mappen finns en fil: </translation>
    </message>
</context>
<context>
    <name>Komentorivi</name>
    <message>
        <source>viikkari: tiedot kansiossa %1; ikkuna &quot;%2&quot; suljettiin vastaamatta</source>
        <translation>viikkari: uppgifterna i mappen %1; fönstret &quot;%2&quot; stängdes utan svar</translation>
    </message>
    <message>
        <source>Näyttää tämän ohjeen ja päättyy.</source>
        <translation>Visar den här hjälpen och avslutar.</translation>
    </message>
    <message>
        <source>Näyttää ohjelman version ja päättyy.</source>
        <translation>Visar programmets version och avslutar.</translation>
    </message>
    <message>
        <source>Käy koko käynnistyksen läpi näyttämättä ikkunaa ja kysymättä mitään
(tietokansio, varmuuskopio, tiivistys ja viimeisin käyttäjä) ja päättyy:
tila 0, kun kaikki onnistui, muuten 1 ja virhe kerrotaan.</source>
        <translation>Går igenom hela starten utan att visa ett fönster eller fråga något
(datamappen, säkerhetskopian, komprimeringen och den senaste användaren) och avslutar:
status 0 när allt lyckades, annars 1 och felet berättas.</translation>
    </message>
    <message>
        <source>Kokeile: viikkari --help</source>
        <translation>Prova: viikkari --help</translation>
    </message>
    <message>
        <source>tuntematon valitsin: %1%2</source>
        <translation>okänt alternativ: %1%2</translation>
    </message>
    <message>
        <source>valitsimelta puuttuu arvo: %1</source>
        <translation>alternativet saknar ett värde: %1</translation>
    </message>
    <message>
        <source>valitsin ei ota arvoa: %1</source>
        <translation>alternativet tar inget värde: %1</translation>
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
        <translation>Viikkari öppnar inga filer från kommandoraden; uppgifterna finns i dess egen datamapp.
</translation>
    </message>
    <message>
        <source>Käyttö: viikkari [valitsin]
Oppilaan viikkolukujärjestys, A- ja B-viikko.

Valitsimet:
</source>
        <translation>Användning: viikkari [alternativ]
Elevens veckoschema, A- och B-vecka.

Alternativ:
</translation>
    </message>
    <message>
        <source>
Ilman valitsinta ohjelma avautuu. Ohjelman ohje aukeaa näppäimellä F1;
katso myös: man viikkari</source>
        <translation>
Utan alternativ öppnas programmet. Programmets hjälp öppnas med tangenten F1;
se också: man viikkari</translation>
    </message>
    <message>
        <source>viikkari: tiedot kansiossa </source>
        <translation>viikkari: uppgifterna i mappen </translation>
    </message>
</context>
<context>
    <name>Lukujarjestys</name>
    <message>
        <source>Lukujärjestys: </source>
        <translation>Schema: </translation>
    </message>
    <message>
        <source>Lukujärjestys.ics</source>
        <translation>Schema.ics</translation>
    </message>
    <message>
        <source>Lukujärjestys-%1.ics</source>
        <translation>Schema-%1.ics</translation>
    </message>
    <message>
        <source>Kalenteriin vieminen ei onnistunut: </source>
        <translation>Det gick inte att exportera till kalendern: </translation>
    </message>
    <message>
        <source>Vie kalenteriin</source>
        <translation>Exportera till kalendern</translation>
    </message>
    <message>
        <source>Lukujärjestyksen tunnit viedään kalenteritiedostoon (.ics) joka toisella viikolla toistuvina tapahtumina.</source>
        <translation>Schemats lektioner exporteras till en kalenderfil (.ics) som händelser som upprepas varannan vecka.</translation>
    </message>
    <message>
        <source>&amp;Alkaen:</source>
        <translation>&amp;Från:</translation>
    </message>
    <message>
        <source>&amp;Päättyen:</source>
        <translation>&amp;Till:</translation>
    </message>
    <message>
        <source>Tämä viikko on A-viikko</source>
        <translation>Den här veckan är A-vecka</translation>
    </message>
    <message>
        <source>Tämä viikko on B-viikko</source>
        <translation>Den här veckan är B-vecka</translation>
    </message>
    <message>
        <source>Viikko:</source>
        <translation>Vecka:</translation>
    </message>
    <message>
        <source>Vie</source>
        <translation>Exportera</translation>
    </message>
    <message>
        <source>Peruuta</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>Päättymispäivä on ennen alkamispäivää.</source>
        <translation>Slutdatumet är före startdatumet.</translation>
    </message>
    <message>
        <source>Kalenteritiedostot (*.ics)</source>
        <translation>Kalenderfiler (*.ics)</translation>
    </message>
    <message>
        <source>Kalenteritiedostoa %1 ei voitu kirjoittaa: %2</source>
        <translation>Kalenderfilen %1 kunde inte skrivas: %2</translation>
    </message>
    <message>
        <source>Lukujärjestys tallennettiin kalenteritiedostoon<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
Tunnit eivät ole vielä kalenterissasi. Avaa tämä tiedosto kalenteriohjelmassa tai tuo se kalenteriisi sen Tuo-toiminnolla. Sen jälkeen kalenteri näyttää A- ja B-viikon tunnit vuorotellen.</source>
        <translation>Schemat sparades i kalenderfilen<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
Lektionerna finns inte i din kalender än. Öppna filen i ett kalenderprogram eller importera den till din kalender med dess importfunktion. Därefter visar kalendern A- och B-veckans lektioner omväxlande.</translation>
    </message>
    <message>
        <source>Kopioi A-viikko B-viikoksi</source>
        <translation>Kopiera A-veckan till B-veckan</translation>
    </message>
    <message>
        <source>Kopioi B-viikko A-viikoksi</source>
        <translation>Kopiera B-veckan till A-veckan</translation>
    </message>
    <message>
        <source>Kopioi viikko toiseksi viikoksi</source>
        <translation>Kopiera veckan till den andra veckan</translation>
    </message>
    <message>
        <source>%1-viikolla on jo tekstiä. Korvataanko %1-viikko %2-viikon kellonajoilla ja teksteillä?</source>
        <translation>%1-veckan har redan text. Vill du ersätta %1-veckan med %2-veckans tider och texter?</translation>
    </message>
    <message>
        <source>Viikon kopiointi ei onnistunut: </source>
        <translation>Det gick inte att kopiera veckan: </translation>
    </message>
    <message>
        <source>%1 (%2-viikko, %3. tunti)</source>
        <translation>%1 (%2-vecka, lektion %3)</translation>
    </message>
    <message>
        <source>taustakuvan vaihto</source>
        <translation>byte av bakgrundsbild</translation>
    </message>
    <message>
        <source>tuntematon virhe</source>
        <translation>okänt fel</translation>
    </message>
    <message>
        <source>Muutosta ei voitu kumota: </source>
        <translation>Ändringen kunde inte ångras: </translation>
    </message>
    <message>
        <source>Muutosta ei voitu tehdä uudelleen: </source>
        <translation>Ändringen kunde inte göras om: </translation>
    </message>
    <message>
        <source>Viikkoa ei ole.</source>
        <translation>Veckan finns inte.</translation>
    </message>
    <message>
        <source>Tuntia ei enää ole.</source>
        <translation>Lektionen finns inte längre.</translation>
    </message>
    <message>
        <source>A-viikko</source>
        <translation>A-vecka</translation>
    </message>
    <message>
        <source>B-viikko</source>
        <translation>B-vecka</translation>
    </message>
    <message>
        <source>Viikko %1</source>
        <translation>Vecka %1</translation>
    </message>
    <message>
        <source>Lukujärjestys</source>
        <translation>Schema</translation>
    </message>
    <message>
        <source>Lukujärjestys-</source>
        <translation>Schema-</translation>
    </message>
    <message>
        <source>klo</source>
        <translation>kl.</translation>
    </message>
    <message>
        <source>Tilarivi</source>
        <translation>Statusrad</translation>
    </message>
    <message>
        <source>H.mm</source>
        <translation>H.mm</translation>
    </message>
    <message>
        <source>Lukujärjestys lähti tulostimelle %1 klo %2.</source>
        <translation>Schemat skickades till skrivaren %1 kl. %2.</translation>
    </message>
    <message>
        <source>Lukujärjestys tulostui tiedostoon %1 klo %2.</source>
        <translation>Schemat skrevs ut till filen %1 kl. %2.</translation>
    </message>
    <message>
        <source>Lukujärjestystä ei voitu tulostaa, koska tietokoneella ei ole oletustulostinta.</source>
        <translation>Schemat kunde inte skrivas ut, eftersom datorn inte har någon standardskrivare.</translation>
    </message>
    <message>
        <source>Lukujärjestystä ei voitu tulostaa: tulostin ei ottanut sivua vastaan (%1).</source>
        <translation>Schemat kunde inte skrivas ut: skrivaren tog inte emot sidan (%1).</translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
Haluatko tallentaa saman sivun PDF-tiedostoksi? Sen voi tulostaa myöhemmin toisella koneella tai lähettää toiselle.</source>
        <translation><byte value="xd"/>
<byte value="xd"/>
Vill du spara samma sida som en PDF-fil? Du kan skriva ut den senare på en annan dator eller skicka den till någon.</translation>
    </message>
    <message>
        <source>Tulostus ei onnistunut</source>
        <translation>Utskriften misslyckades</translation>
    </message>
    <message>
        <source>Tallenna lukujärjestys PDF-tiedostoksi</source>
        <translation>Spara schemat som PDF-fil</translation>
    </message>
    <message>
        <source>PDF-tiedostot (*.pdf)</source>
        <translation>PDF-filer (*.pdf)</translation>
    </message>
    <message>
        <source>Lukujärjestys tallentui PDF-tiedostoon %1 klo %2.</source>
        <translation>Schemat sparades i PDF-filen %1 kl. %2.</translation>
    </message>
    <message>
        <source>PDF-tiedostoa %1 ei voitu tallentaa (%2).</source>
        <translation>PDF-filen %1 kunde inte sparas (%2).</translation>
    </message>
    <message>
        <source>Tallennus ei onnistunut</source>
        <translation>Det gick inte att spara</translation>
    </message>
    <message>
        <source>Tulostuksen esikatselu ei avautunut (%1).</source>
        <translation>Förhandsgranskningen öppnades inte (%1).</translation>
    </message>
    <message>
        <source>tämä viikko </source>
        <translation>den här veckan </translation>
    </message>
    <message>
        <source>ensi viikko </source>
        <translation>nästa vecka </translation>
    </message>
    <message>
        <source>viikko </source>
        <translation>vecka </translation>
    </message>
    <message>
        <source>Taustakuva</source>
        <translation>Bakgrundsbild</translation>
    </message>
    <message>
        <source>Kumoa</source>
        <translation>Ångra</translation>
    </message>
    <message>
        <source>Kumoa: </source>
        <translation>Ångra: </translation>
    </message>
    <message>
        <source>Tee uudelleen</source>
        <translation>Gör om</translation>
    </message>
    <message>
        <source>Tee uudelleen: </source>
        <translation>Gör om: </translation>
    </message>
    <message>
        <source>tänään</source>
        <translation>i dag</translation>
    </message>
    <message>
        <source>Taustakuvat</source>
        <translation>Bakgrundsbilder</translation>
    </message>
    <message>
        <source>Komennot</source>
        <translation>Kommandon</translation>
    </message>
    <message>
        <source>Tämä viikko (viikko %1) on %2-viikko: se näkyy nyt.</source>
        <translation>Den här veckan (vecka %1) är %2-vecka: den visas nu.</translation>
    </message>
    <message>
        <source>nyt</source>
        <translation>nu</translation>
    </message>
    <message>
        <source>Käyttäjä %1, %2</source>
        <translation>Användare %1, %2</translation>
    </message>
    <message>
        <source>Tämä viikko on %1-viikko.</source>
        <translation>Den här veckan är %1-vecka.</translation>
    </message>
    <message>
        <source>Tänään on %1.</source>
        <translation>I dag är det %1.</translation>
    </message>
    <message>
        <source>Nyt on tunti klo %1.</source>
        <translation>Nu pågår lektionen som börjar kl. %1.</translation>
    </message>
    <message>
        <source>Nyt on tunti klo %1: %2.</source>
        <translation>Nu pågår lektionen som börjar kl. %1: %2.</translation>
    </message>
    <message>
        <source>Virhe: </source>
        <translation>Fel: </translation>
    </message>
    <message>
        <source>Haluatko yrittää uudestaan?</source>
        <translation>Vill du försöka igen?</translation>
    </message>
    <message>
        <source>Tieto on väärää muotoa.</source>
        <translation>Uppgiften har fel form.</translation>
    </message>
    <message>
        <source>Päivättyjä varmuuskopioita ei voi tallentaa: </source>
        <translation>Daterade säkerhetskopior kan inte sparas: </translation>
    </message>
    <message>
        <source><byte value="xd"/>
Lukujärjestykset ovat tallessa, mutta vanhempia varmuuskopioita ei nyt säilytetä. Pyydä aikuista tai opettajaa korjaamaan kansio.</source>
        <translation><byte value="xd"/>
Schemana är sparade, men äldre säkerhetskopior sparas inte nu. Be en vuxen eller en lärare att rätta till mappen.</translation>
    </message>
    <message>
        <source>Palauta varmuuskopio…</source>
        <translation>Återställ säkerhetskopia…</translation>
    </message>
    <message>
        <source>Virhe tietokannan käyttöönotossa</source>
        <translation>Fel när databasen togs i bruk</translation>
    </message>
    <message>
        <source>Viikkari on jo auki tässä kansiossa. Käytä jo avointa ikkunaa.</source>
        <translation>Viikkari är redan öppet i den här mappen. Använd fönstret som redan är öppet.</translation>
    </message>
    <message>
        <source>Täältä vaihdetaan taustakuvaa</source>
        <translation>Här byter du bakgrundsbild</translation>
    </message>
    <message>
        <source>Taustakuva %1</source>
        <translation>Bakgrundsbild %1</translation>
    </message>
    <message>
        <source>Taustakuva %1: %2</source>
        <translation>Bakgrundsbild %1: %2</translation>
    </message>
    <message>
        <source>taivas</source>
        <translation>himmel</translation>
    </message>
    <message>
        <source>niitty</source>
        <translation>äng</translation>
    </message>
    <message>
        <source>auringonlasku</source>
        <translation>solnedgång</translation>
    </message>
    <message>
        <source>meri</source>
        <translation>hav</translation>
    </message>
    <message>
        <source>tähtitaivas</source>
        <translation>stjärnhimmel</translation>
    </message>
    <message>
        <source>ruutupaperi</source>
        <translation>rutpapper</translation>
    </message>
    <message>
        <source>Vaihda käyttäjää...</source>
        <translation>Byt användare...</translation>
    </message>
    <message>
        <source>Vaihdetaan käyttäjää</source>
        <translation>Byt användare</translation>
    </message>
    <message>
        <source>Vaihda käyttäjää</source>
        <translation>Byt användare</translation>
    </message>
    <message>
        <source>A-viikko näkyviin</source>
        <translation>Visa A-veckan</translation>
    </message>
    <message>
        <source>B-viikko näkyviin</source>
        <translation>Visa B-veckan</translation>
    </message>
    <message>
        <source>Leikkaa</source>
        <translation>Klipp ut</translation>
    </message>
    <message>
        <source>Leikkaa tekstiä</source>
        <translation>Klipp ut text</translation>
    </message>
    <message>
        <source>Kopioi</source>
        <translation>Kopiera</translation>
    </message>
    <message>
        <source>Kopioi tekstiä</source>
        <translation>Kopiera text</translation>
    </message>
    <message>
        <source>Liitä</source>
        <translation>Klistra in</translation>
    </message>
    <message>
        <source>Liitä tekstiä</source>
        <translation>Klistra in text</translation>
    </message>
    <message>
        <source>Tulosta</source>
        <translation>Skriv ut</translation>
    </message>
    <message>
        <source>Tulostetaan näytössä oleva</source>
        <translation>Skriv ut det som visas</translation>
    </message>
    <message>
        <source>Tulosta viikko</source>
        <translation>Skriv ut veckan</translation>
    </message>
    <message>
        <source>esikatselu Ctrl+Vaihto+P</source>
        <translation>förhandsgranskning Ctrl+Shift+P</translation>
    </message>
    <message>
        <source>Ohjeet</source>
        <translation>Hjälp</translation>
    </message>
    <message>
        <source>Ohje</source>
        <translation>Hjälp</translation>
    </message>
    <message>
        <source>Lopeta</source>
        <translation>Avsluta</translation>
    </message>
    <message>
        <source>Poistutaan lukujärjestyksestä</source>
        <translation>Stäng schemat</translation>
    </message>
    <message>
        <source>Sulje Viikkari</source>
        <translation>Stäng Viikkari</translation>
    </message>
    <message>
        <source>Unohda, kumpi viikko on nyt</source>
        <translation>Glöm vilken vecka det är nu</translation>
    </message>
    <message>
        <source>Kumoa viimeisin muutos</source>
        <translation>Ångra den senaste ändringen</translation>
    </message>
    <message>
        <source>Tee kumottu muutos uudelleen</source>
        <translation>Gör om den ångrade ändringen</translation>
    </message>
    <message>
        <source>Vie kalenteriin...</source>
        <translation>Exportera till kalendern...</translation>
    </message>
    <message>
        <source>Aineiden värit</source>
        <translation>Ämnenas färger</translation>
    </message>
    <message>
        <source>Esikatsele ja tulosta...</source>
        <translation>Förhandsgranska och skriv ut...</translation>
    </message>
    <message>
        <source>Palauta varmuuskopio...</source>
        <translation>Återställ säkerhetskopia...</translation>
    </message>
    <message>
        <source>Suurenna tekstiä</source>
        <translation>Förstora texten</translation>
    </message>
    <message>
        <source>Pienennä tekstiä</source>
        <translation>Förminska texten</translation>
    </message>
    <message>
        <source>Tekstin oletuskoko</source>
        <translation>Textens standardstorlek</translation>
    </message>
    <message>
        <source>Seuraava alue</source>
        <translation>Nästa område</translation>
    </message>
    <message>
        <source>Edellinen alue</source>
        <translation>Föregående område</translation>
    </message>
    <message>
        <source>Käyttäjän taustakuvan numero puuttuu tai ei kelpaa.</source>
        <translation>Numret på användarens bakgrundsbild saknas eller duger inte.</translation>
    </message>
    <message>
        <source>Varmuuskopiota ei voitu palauttaa: </source>
        <translation>Säkerhetskopian kunde inte återställas: </translation>
    </message>
    <message>
        <source>Käyttäjää ei ole varmuuskopiossa.</source>
        <translation>Användaren finns inte i säkerhetskopian.</translation>
    </message>
    <message>
        <source>Käyttäjä %1 on jo tallessa. Korvataanko hänen A- ja B-viikkonsa varmuuskopion viikoilla? Nykyiset viikot jäävät varmuuskopioon.</source>
        <translation>Användaren %1 finns redan. Vill du ersätta hens A- och B-vecka med säkerhetskopians veckor? De nuvarande veckorna finns kvar i en säkerhetskopia.</translation>
    </message>
    <message>
        <source>Kuvaa ei ole.</source>
        <translation>Bilden finns inte.</translation>
    </message>
    <message>
        <source>maanantai</source>
        <translation>måndag</translation>
    </message>
    <message>
        <source>tiistai</source>
        <translation>tisdag</translation>
    </message>
    <message>
        <source>keskiviikko</source>
        <translation>onsdag</translation>
    </message>
    <message>
        <source>torstai</source>
        <translation>torsdag</translation>
    </message>
    <message>
        <source>perjantai</source>
        <translation>fredag</translation>
    </message>
    <message>
        <source>lauantai</source>
        <translation>lördag</translation>
    </message>
    <message>
        <source>sunnuntai</source>
        <translation>söndag</translation>
    </message>
    <message>
        <source>alkamisaika</source>
        <translation>starttid</translation>
    </message>
    <message>
        <source>%1.–%2.%3.</source>
        <translation>%1–%2.%3.</translation>
    </message>
    <message>
        <source>%1.%2.–%3.%4.</source>
        <translation>%1.%2–%3.%4.</translation>
    </message>
    <message>
        <source>kalenteriosa on eri versiota kuin ohjelma</source>
        <translation>kalenderdelen har en annan version än programmet</translation>
    </message>
    <message>
        <source>Lukujärjestystä ei voitu tulostaa. %1.</source>
        <translation>Schemat kunde inte skrivas ut. %1.</translation>
    </message>
    <message>
        <source>%1 on nyt taustana.</source>
        <translation>%1 är nu bakgrund.</translation>
    </message>
    <message>
        <source>Tallenna PDF-tiedostoksi...</source>
        <translation>Spara som PDF-fil...</translation>
    </message>
    <message>
        <source>Pikavalikko</source>
        <translation>Snabbmeny</translation>
    </message>
</context>
<context>
    <name>Ohjelma</name>
    <message>
        <source>%1, linkki</source>
        <translation>%1, länk</translation>
    </message>
    <message>
        <source>Kopioitu.</source>
        <translation>Kopierat.</translation>
    </message>
    <message>
        <source>Leikattu.</source>
        <translation>Urklippt.</translation>
    </message>
    <message>
        <source>Haettua tietoa ei ole.</source>
        <translation>Den sökta uppgiften finns inte.</translation>
    </message>
    <message>
        <source>tiedosto on linkki, eikä sitä kopioida: </source>
        <translation>filen är en länk och kopieras inte: </translation>
    </message>
    <message>
        <source>kotikansiota ei löydy, eikä ohjelman kansioon voi kirjoittaa: </source>
        <translation>hemmappen hittas inte, och det går inte att skriva i programmets mapp: </translation>
    </message>
    <message>
        <source>Ohjelman kansioon %1 ei voi kirjoittaa.<byte value="xd"/>
<byte value="xd"/>
Lukujärjestykset kopioitiin sieltä kansioon %2, ja ohjelma käyttää tästä lähtien niitä.<byte value="xd"/>
<byte value="xd"/>
Alkuperäiset tiedostot jäivät ennalleen.</source>
        <translation>Det går inte att skriva i programmets mapp %1.<byte value="xd"/>
<byte value="xd"/>
Schemana kopierades därifrån till mappen %2, och programmet använder dem från och med nu.<byte value="xd"/>
<byte value="xd"/>
De ursprungliga filerna lämnades som de var.</translation>
    </message>
    <message>
        <source>Sarakkeen numero ei kelpaa.</source>
        <translation>Kolumnens nummer duger inte.</translation>
    </message>
    <message>
        <source>tyhjä</source>
        <translation>tom</translation>
    </message>
    <message>
        <source>Tätä ei voi tallentaa tähän ruutuun.<byte value="xd"/>
</source>
        <translation>Det här kan inte sparas i den här rutan.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Muutosta ei voitu tallentaa.<byte value="xd"/>
</source>
        <translation>Ändringen kunde inte sparas.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Viikkari kohtasi virheen, josta se ei pääse jatkamaan, ja sulkeutuu. Kaikki jo tallentunut on tallessa: käynnistä Viikkari uudestaan.<byte value="xd"/>
<byte value="xd"/>
Virhe %1: %2</source>
        <translation>Viikkari råkade ut för ett fel som det inte kan fortsätta efter, och stängs. Allt som redan har sparats finns kvar: starta Viikkari igen.<byte value="xd"/>
<byte value="xd"/>
Fel %1: %2</translation>
    </message>
    <message>
        <source>Muisti ei riitä</source>
        <translation>Minnet räcker inte till</translation>
    </message>
    <message>
        <source>Sisäinen virhe</source>
        <translation>Internt fel</translation>
    </message>
    <message>
        <source>Ohjeen teksti</source>
        <translation>Hjälptexten</translation>
    </message>
    <message>
        <source>Viikkari – Ohje</source>
        <translation>Viikkari – Hjälp</translation>
    </message>
    <message>
        <source>Ohje</source>
        <translation>Hjälp</translation>
    </message>
    <message>
        <source>Ohjetiedostoa ei löytynyt: %1</source>
        <translation>Hjälpfilen hittades inte: %1</translation>
    </message>
    <message>
        <source>tiedostoa ei voi lukea</source>
        <translation>filen kan inte läsas</translation>
    </message>
    <message>
        <source>ei tavallinen tiedosto</source>
        <translation>inte en vanlig fil</translation>
    </message>
    <message>
        <source>kuva on liian suuri</source>
        <translation>bilden är för stor</translation>
    </message>
    <message>
        <source>tiedosto muuttui kesken lukemisen</source>
        <translation>filen ändrades medan den lästes</translation>
    </message>
    <message>
        <source>ei BMP- eikä GIF-kuva</source>
        <translation>varken en BMP- eller en GIF-bild</translation>
    </message>
    <message>
        <source>kuva on vajaa</source>
        <translation>bilden är ofullständig</translation>
    </message>
    <message>
        <source>kuva on vioittunut</source>
        <translation>bilden är skadad</translation>
    </message>
    <message>
        <source>tulostusjärjestelmää (CUPS) ei löydy</source>
        <translation>utskriftssystemet (CUPS) hittas inte</translation>
    </message>
    <message>
        <source>tulostus ei käynnisty</source>
        <translation>utskriften startar inte</translation>
    </message>
    <message>
        <source>tulostus ei valmistunut</source>
        <translation>utskriften blev inte klar</translation>
    </message>
    <message>
        <source>uusi sivu ei onnistu</source>
        <translation>en ny sida går inte</translation>
    </message>
    <message>
        <source>PDF-tiedostoa ei voi kirjoittaa</source>
        <translation>PDF-filen kan inte skrivas</translation>
    </message>
    <message>
        <source>tyhjä avain</source>
        <translation>tom nyckel</translation>
    </message>
    <message>
        <source>Toimintoa ei voi tehdä</source>
        <translation>Det här kan inte göras</translation>
    </message>
    <message>
        <source>Tiedostoa ei löydy</source>
        <translation>Filen hittas inte</translation>
    </message>
    <message>
        <source>Tiedosto on jo olemassa</source>
        <translation>Filen finns redan</translation>
    </message>
    <message>
        <source>Tiedoston käyttö ei onnistu</source>
        <translation>Filen kan inte användas</translation>
    </message>
    <message>
        <source>Arvo ei kelpaa</source>
        <translation>Värdet duger inte</translation>
    </message>
    <message>
        <source>Luettelossa ei ole tätä kohtaa</source>
        <translation>Listan har inte det här stället</translation>
    </message>
    <message>
        <source>Kuvan muoto ei kelpaa</source>
        <translation>Bildens format duger inte</translation>
    </message>
    <message>
        <source>Tulostinvirhe</source>
        <translation>Skrivarfel</translation>
    </message>
    <message>
        <source>Tällä numerolla ei ole painiketta eikä kuvaa</source>
        <translation>Det finns ingen knapp eller bild med det här numret</translation>
    </message>
    <message>
        <source>Painiketta tai kuvaa ei löydy</source>
        <translation>Knappen eller bilden hittas inte</translation>
    </message>
    <message>
        <source>Sama nimi on jo käytössä</source>
        <translation>Samma namn används redan</translation>
    </message>
    <message>
        <source>Tuntematon virhe</source>
        <translation>Okänt fel</translation>
    </message>
    <message>
        <source>: oletustulostinta ei ole</source>
        <translation>: det finns ingen standardskrivare</translation>
    </message>
    <message>
        <source>Aikavyöhykettä %1 ei löydy.</source>
        <translation>Tidszonen %1 hittas inte.</translation>
    </message>
    <message>
        <source>tiedostoa %1 ei ole</source>
        <translation>filen %1 finns inte</translation>
    </message>
    <message>
        <source>tulostusosa on eri versiota kuin ohjelma</source>
        <translation>utskriftsdelen är av en annan version än programmet</translation>
    </message>
    <message>
        <source>Ohjelman osaa ei voi ladata</source>
        <translation>En del av programmet kan inte läsas in</translation>
    </message>
    <message>
        <source>Leikepöydällä ei ole tekstiä.</source>
        <translation>Det finns ingen text i urklipp.</translation>
    </message>
    <message>
        <source>Ilmoitukset</source>
        <translation>Meddelanden</translation>
    </message>
</context>
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Folder</source>
        <translation>Mapp</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Enhet</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fil</translation>
    </message>
    <message>
        <source>%1 File</source>
        <translation>%1-fil</translation>
    </message>
</context>
<context>
    <name>QAbstractSpinBox</name>
    <message>
        <source>&amp;Select All</source>
        <translation>&amp;Markera allt</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>Files</source>
        <translation>Filer</translation>
    </message>
    <message>
        <source>Are you sure you want to delete &apos;%1&apos;?</source>
        <translation>Vill du verkligen ta bort ”%1”?</translation>
    </message>
    <message>
        <source>List of places and bookmarks</source>
        <translation>Platser och bokmärken</translation>
    </message>
    <message>
        <source>File Folder</source>
        <translation>Filmapp</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Ta bort</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Mapp</translation>
    </message>
    <message>
        <source>&amp;New Folder</source>
        <translation>&amp;Ny mapp</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Ta bort</translation>
    </message>
    <message>
        <source>Look in:</source>
        <translation>Leta i:</translation>
    </message>
    <message>
        <source>Create a New Folder</source>
        <translation>Skapa en ny mapp</translation>
    </message>
    <message>
        <source>%1 File</source>
        <translation>%1-fil</translation>
    </message>
    <message>
        <source>Sidebar</source>
        <translation>Sidopanel</translation>
    </message>
    <message>
        <source>&amp;Choose</source>
        <translation>&amp;Välj</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alla filer (*)</translation>
    </message>
    <message>
        <source>Go forward</source>
        <translation>Gå framåt</translation>
    </message>
    <message>
        <source>Go to the parent directory</source>
        <translation>Gå till mappen ovanför</translation>
    </message>
    <message>
        <source>Recent Places</source>
        <translation>Senaste platser</translation>
    </message>
    <message>
        <source>Go back</source>
        <translation>Gå tillbaka</translation>
    </message>
    <message>
        <source>Change to detail view mode</source>
        <translation>Byt till detaljerad vy</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Genväg</translation>
    </message>
    <message>
        <source>Change to list view mode</source>
        <translation>Byt till listvy</translation>
    </message>
</context>
<context>
    <name>QFileSystemModel</name>
    <message>
        <source>Computer</source>
        <translation>Dator</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation>Ogiltigt filnamn</translation>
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
        <translation>&amp;Nej</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hjälp</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öppna</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Spara</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Verkställ</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Stäng</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Återställ</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Försök igen</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Återställ standardvärden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorera</translation>
    </message>
    <message>
        <source>N&amp;o to All</source>
        <translation>N&amp;ej till alla</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation>Spara alla</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Släng</translation>
    </message>
    <message>
        <source>Yes to &amp;All</source>
        <translation>Ja till &amp;alla</translation>
    </message>
</context>
<context>
    <name>QPrintPreviewDialog</name>
    <message>
        <source>%1%</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Förhandsgranskning</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Skriv ut</translation>
    </message>
    <message>
        <source>Fit page</source>
        <translation>Anpassa till sidan</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Zooma in</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Zooma ut</translation>
    </message>
    <message>
        <source>Fit width</source>
        <translation>Anpassa till bredden</translation>
    </message>
    <message>
        <source>Page Setup</source>
        <translation>Utskriftsformat</translation>
    </message>
    <message>
        <source>Page setup</source>
        <translation>Utskriftsformat</translation>
    </message>
    <message>
        <source>Show overview of all pages</source>
        <translation>Visa alla sidor</translation>
    </message>
    <message>
        <source>First page</source>
        <translation>Första sidan</translation>
    </message>
    <message>
        <source>Last page</source>
        <translation>Sista sidan</translation>
    </message>
    <message>
        <source>Show single page</source>
        <translation>Visa en sida</translation>
    </message>
    <message>
        <source>Export to PDF</source>
        <translation>Exportera som PDF</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Föregående sida</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Nästa sida</translation>
    </message>
    <message>
        <source>Show facing pages</source>
        <translation>Visa uppslag</translation>
    </message>
</context>
<context>
    <name>QWidgetTextControl</name>
    <message>
        <source>Cu&amp;t</source>
        <translation>Klipp &amp;ut</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopiera</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Gör om</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Ångra</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>Klistra &amp;in</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Ta bort</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Markera allt</translation>
    </message>
    <message>
        <source>Copy &amp;Link Location</source>
        <translation>Kopiera &amp;länkadress</translation>
    </message>
</context>
<context>
    <name>Tiedostot</name>
    <message>
        <source>käyttöoikeus puuttuu</source>
        <translation>behörighet saknas</translation>
    </message>
    <message>
        <source>tiedosto on käytössä</source>
        <translation>filen används</translation>
    </message>
    <message>
        <source>levy on vain luettavissa</source>
        <translation>disken är skrivskyddad</translation>
    </message>
    <message>
        <source>levy on täynnä</source>
        <translation>disken är full</translation>
    </message>
    <message>
        <source>tiedosto on liian suuri</source>
        <translation>filen är för stor</translation>
    </message>
    <message>
        <source>kohde on kansio</source>
        <translation>målet är en mapp</translation>
    </message>
    <message>
        <source>polun osa ei ole kansio</source>
        <translation>en del av sökvägen är inte en mapp</translation>
    </message>
    <message>
        <source>kansio ei ole tyhjä</source>
        <translation>mappen är inte tom</translation>
    </message>
    <message>
        <source>tiedosto on jo olemassa</source>
        <translation>filen finns redan</translation>
    </message>
    <message>
        <source>lähde ja kohde ovat eri levyillä</source>
        <translation>källan och målet finns på olika diskar</translation>
    </message>
    <message>
        <source>tiedostoa tai kansiota ei löydy</source>
        <translation>filen eller mappen hittas inte</translation>
    </message>
    <message>
        <source>nimi on liian pitkä</source>
        <translation>namnet är för långt</translation>
    </message>
    <message>
        <source>nimi on linkki, eikä sitä seurata</source>
        <translation>namnet är en länk och följs inte</translation>
    </message>
    <message>
        <source>levyn luku tai kirjoitus epäonnistui</source>
        <translation>läsningen eller skrivningen på disken misslyckades</translation>
    </message>
    <message>
        <source>virheellinen nimi</source>
        <translation>ogiltigt namn</translation>
    </message>
    <message>
        <source>muisti ei riitä</source>
        <translation>minnet räcker inte till</translation>
    </message>
    <message>
        <source>liian monta tiedostoa auki</source>
        <translation>för många filer öppna</translation>
    </message>
    <message>
        <source>tiedosto on toisen ohjelman lukitsema</source>
        <translation>filen är låst av ett annat program</translation>
    </message>
    <message>
        <source>kohde ei ole tavallinen tiedosto</source>
        <translation>målet är inte en vanlig fil</translation>
    </message>
    <message>
        <source>järjestelmävirhe %1</source>
        <translation>systemfel %1</translation>
    </message>
</context>
<context>
    <name>Tietokanta</name>
    <message>
        <source>Levyn käyttö epäonnistui: %1</source>
        <translation>Det gick inte att använda disken: %1</translation>
    </message>
    <message>
        <source>Tiedosto %1 on symbolinen linkki. Ohjelma ei avaa, kirjoita eikä nimeä tietokantaa linkin kautta: korvaa linkki oikealla tiedostolla tai poista se.</source>
        <translation>Filen %1 är en symbolisk länk. Programmet öppnar, skriver eller byter inte namn på databasen via en länk: ersätt länken med den riktiga filen eller ta bort den.</translation>
    </message>
    <message>
        <source>Tiedosto %1 ei ole tavallinen tiedosto (se on esimerkiksi kansio, nimetty putki tai laite). Ohjelma ei avaa sitä: poista se.</source>
        <translation>Filen %1 är inte en vanlig fil (den är till exempel en mapp, ett namngivet rör eller en enhet). Programmet öppnar den inte: ta bort den.</translation>
    </message>
    <message>
        <source>Tietokantatiedostoa ei löydy: %1</source>
        <translation>Databasfilen hittas inte: %1</translation>
    </message>
    <message>
        <source>Tietokanta on suljettu.</source>
        <translation>Databasen är stängd.</translation>
    </message>
    <message>
        <source>Taulukkoa tai kyselyä &apos;%1&apos; ei löydy.</source>
        <translation>Tabellen eller frågan &apos;%1&apos; hittas inte.</translation>
    </message>
    <message>
        <source>Taulukon %1 rivejä ei voi yksilöidä: sen sarakkeiden nimet peittävät rivitunnisteen.</source>
        <translation>Raderna i tabellen %1 kan inte särskiljas: namnen på dess kolumner döljer radens id.</translation>
    </message>
    <message>
        <source>Indeksin &apos;%1&apos; kaikki sarakkeet eivät ole taulukon kenttiä.</source>
        <translation>Alla kolumner i indexet &apos;%1&apos; är inte fält i tabellen.</translation>
    </message>
    <message>
        <source>Indeksillä &apos;%1&apos; ei ole kenttiä.</source>
        <translation>Indexet &apos;%1&apos; har inga fält.</translation>
    </message>
    <message>
        <source>Indeksiä &apos;%1&apos; ei löydy.</source>
        <translation>Indexet &apos;%1&apos; hittas inte.</translation>
    </message>
    <message>
        <source>Tiedosto %1 on jo olemassa.</source>
        <translation>Filen %1 finns redan.</translation>
    </message>
    <message>
        <source>Virheellinen kieliasetus: %1</source>
        <translation>Ogiltig språkinställning: %1</translation>
    </message>
    <message>
        <source>Kyselyä &apos;%1&apos; ei löydy.</source>
        <translation>Frågan &apos;%1&apos; hittas inte.</translation>
    </message>
    <message>
        <source>Kyselyllä täytyy olla nimi.</source>
        <translation>Frågan måste ha ett namn.</translation>
    </message>
    <message>
        <source>Kysely &apos;%1&apos; on jo olemassa.</source>
        <translation>Frågan &apos;%1&apos; finns redan.</translation>
    </message>
    <message>
        <source>Kysely &apos;%1&apos; ei ole ohjelman oma käyttäjän tuntien poisto, eikä sitä suoriteta.</source>
        <translation>Frågan &apos;%1&apos; är inte programmets egen borttagning av en användares lektioner och körs inte.</translation>
    </message>
    <message>
        <source>Kenttää &apos;kid&apos; ei löydy.</source>
        <translation>Fältet &apos;kid&apos; hittas inte.</translation>
    </message>
    <message>
        <source>Kysely on tyhjä.</source>
        <translation>Frågan är tom.</translation>
    </message>
    <message>
        <source>Kyselyssä saa olla vain yksi lause.</source>
        <translation>Frågan får bara ha en sats.</translation>
    </message>
    <message>
        <source>Vain toimintakyselyn voi suorittaa.</source>
        <translation>Bara en ändringsfråga kan köras.</translation>
    </message>
    <message>
        <source>Kansiota %1 ei ole.</source>
        <translation>Mappen %1 finns inte.</translation>
    </message>
    <message>
        <source>Tietokantatiedosto %1 on vahingoittunut tai sen rakenne on väärä.</source>
        <translation>Databasfilen %1 är skadad eller har fel struktur.</translation>
    </message>
    <message>
        <source>Tiivistetty tiedosto %1 vaihtui kesken.</source>
        <translation>Den komprimerade filen %1 byttes ut under arbetet.</translation>
    </message>
    <message>
        <source>Tiivistetyn tiedoston %1 kirjoitus jäi kesken.</source>
        <translation>Skrivningen av den komprimerade filen %1 blev inte klar.</translation>
    </message>
    <message>
        <source>Tiivistetty tiedosto on jo paikallaan.</source>
        <translation>Den komprimerade filen är redan på plats.</translation>
    </message>
    <message>
        <source>Tietokanta on toisen ohjelman käytössä.</source>
        <translation>Databasen används av ett annat program.</translation>
    </message>
    <message>
        <source>Tietolähteen täytyy olla yhden taulukon SELECT-kysely.</source>
        <translation>Datakällan måste vara en SELECT-fråga på en tabell.</translation>
    </message>
    <message>
        <source>Saraketta %1 ei ole.</source>
        <translation>Kolumnen %1 finns inte.</translation>
    </message>
    <message>
        <source>Haettua tietoa ei ole.</source>
        <translation>Den sökta uppgiften finns inte.</translation>
    </message>
    <message>
        <source>Saraketta %1 ei voi päivittää.</source>
        <translation>Kolumnen %1 kan inte uppdateras.</translation>
    </message>
    <message>
        <source>Tieto on jo poistettu.</source>
        <translation>Uppgiften är redan borttagen.</translation>
    </message>
    <message>
        <source>Tietolähteen tietokantaa ei ole asetettu.</source>
        <translation>Datakällans databas har inte angetts.</translation>
    </message>
    <message>
        <source>Tieto ei sovi kenttään %1.</source>
        <translation>Uppgiften passar inte i fältet %1.</translation>
    </message>
    <message>
        <source>Kenttään %1 mahtuu enintään %2 merkkiä.</source>
        <translation>Fältet %1 rymmer högst %2 tecken.</translation>
    </message>
    <message>
        <source>Kenttää &apos;%1&apos; ei löydy.</source>
        <translation>Fältet &apos;%1&apos; hittas inte.</translation>
    </message>
    <message>
        <source>Laskurikentän arvot ovat loppuneet.</source>
        <translation>Räknarfältets värden har tagit slut.</translation>
    </message>
    <message>
        <source>Indeksiä voi käyttää vain taulukkotyyppisessä tietuejoukossa.</source>
        <translation>Ett index kan bara användas i en post-mängd av tabelltyp.</translation>
    </message>
    <message>
        <source>Hakua ei voi tehdä ilman nykyistä indeksiä.</source>
        <translation>Sökningen kan inte göras utan ett aktuellt index.</translation>
    </message>
    <message>
        <source>Hakuehto &apos;%1&apos; ei ole tuettu.</source>
        <translation>Sökvillkoret &apos;%1&apos; stöds inte.</translation>
    </message>
    <message>
        <source>Hakuavaimia on enemmän kuin indeksissä on kenttiä.</source>
        <translation>Det finns fler söknycklar än indexet har fält.</translation>
    </message>
    <message>
        <source>Tähän tietuejoukkoon ei voi lisätä.</source>
        <translation>Det går inte att lägga till i den här post-mängden.</translation>
    </message>
    <message>
        <source>Tätä tietuejoukkoa ei voi muokata.</source>
        <translation>Den här post-mängden kan inte redigeras.</translation>
    </message>
    <message>
        <source>Päivitys ilman AddNew- tai Edit-toimintoa.</source>
        <translation>Uppdatering utan AddNew eller Edit.</translation>
    </message>
    <message>
        <source>Laskurikenttää %1 ei voi muuttaa.</source>
        <translation>Räknarfältet %1 kan inte ändras.</translation>
    </message>
    <message>
        <source>Tästä tietuejoukosta ei voi poistaa.</source>
        <translation>Det går inte att ta bort från den här post-mängden.</translation>
    </message>
    <message>
        <source>Taulukkotyyppinen tietuejoukko vaatii taulukon nimen.</source>
        <translation>En post-mängd av tabelltyp kräver ett tabellnamn.</translation>
    </message>
    <message>
        <source>Tietuejoukon tyyppi %1 ei ole tuettu.</source>
        <translation>Post-mängdens typ %1 stöds inte.</translation>
    </message>
    <message>
        <source>Tietokantatiedosto on vahingoittunut.</source>
        <translation>Databasfilen är skadad.</translation>
    </message>
    <message>
        <source>Tiedosto ei ole tietokanta.</source>
        <translation>Filen är inte en databas.</translation>
    </message>
    <message>
        <source>Tietokantatiedostoa ei voi avata: %1.</source>
        <translation>Databasfilen kan inte öppnas: %1.</translation>
    </message>
    <message>
        <source>Tietokantatiedostoa ei voi avata.</source>
        <translation>Databasfilen kan inte öppnas.</translation>
    </message>
    <message>
        <source>Levy on täynnä.</source>
        <translation>Disken är full.</translation>
    </message>
    <message>
        <source>Tietokantaan ei voi kirjoittaa: tiedosto tai sen kansio on vain luettavissa.</source>
        <translation>Det går inte att skriva i databasen: filen eller dess mapp är skrivskyddad.</translation>
    </message>
    <message>
        <source>Käyttöoikeus puuttuu.</source>
        <translation>Behörighet saknas.</translation>
    </message>
    <message>
        <source>Levy on vain luettavissa.</source>
        <translation>Disken är skrivskyddad.</translation>
    </message>
    <message>
        <source>Levyn luku tai kirjoitus epäonnistui.</source>
        <translation>Läsningen eller skrivningen på disken misslyckades.</translation>
    </message>
    <message>
        <source>Muisti ei riitä.</source>
        <translation>Minnet räcker inte till.</translation>
    </message>
    <message>
        <source>Tieto on liian suuri.</source>
        <translation>Uppgiften är för stor.</translation>
    </message>
    <message>
        <source>Tieto on väärää muotoa.</source>
        <translation>Uppgiften har fel form.</translation>
    </message>
    <message>
        <source>Tiedosto on liian suuri tälle levylle.</source>
        <translation>Filen är för stor för den här disken.</translation>
    </message>
    <message>
        <source>Tietokannan lukitus epäonnistui.</source>
        <translation>Det gick inte att låsa databasen.</translation>
    </message>
    <message>
        <source>Tietokannan rakenne muuttui kesken.</source>
        <translation>Databasens struktur ändrades under arbetet.</translation>
    </message>
    <message>
        <source>Tietokannan käyttö keskeytyi.</source>
        <translation>Användningen av databasen avbröts.</translation>
    </message>
    <message>
        <source>Tietokantavirhe (koodi %1).</source>
        <translation>Databasfel (kod %1).</translation>
    </message>
    <message>
        <source>Tietuejoukko on suljettu.</source>
        <translation>Post-mängden är stängd.</translation>
    </message>
    <message>
        <source>Tietuejoukko etenee vain eteenpäin.</source>
        <translation>Post-mängden går bara framåt.</translation>
    </message>
</context>
<context>
    <name>fViikkari</name>
    <message>
        <source>Valikot</source>
        <translation>Menyer</translation>
    </message>
    <message>
        <source>&amp;Tiedosto</source>
        <translation>Ark&amp;iv</translation>
    </message>
    <message>
        <source>&amp;Muokkaa</source>
        <translation>&amp;Redigera</translation>
    </message>
    <message>
        <source>&amp;Viikko</source>
        <translation>&amp;Vecka</translation>
    </message>
    <message>
        <source>&amp;Näytä</source>
        <translation>Vi&amp;sa</translation>
    </message>
    <message>
        <source>Kä&amp;yttäjät</source>
        <translation>Anvä&amp;ndare</translation>
    </message>
    <message>
        <source>&amp;Ohje</source>
        <translation>&amp;Hjälp</translation>
    </message>
</context>
</TS>
