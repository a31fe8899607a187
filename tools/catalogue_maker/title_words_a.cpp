// Words of the series A titles: the crew and the common stock, then one theme per cycle.
#include "catalogue_maker/title_lexicon.h"
#include "cp437/cp437.h"

namespace catalogue_maker {

// Position alone tells the seven lists apart: places, peoples, persons, nouns, adjectives, code
// names, patterns. A bar parts the entries. The compiler joins the string pieces of a list first,
// so a line that continues needs its closing bar: without it, Macht/f and Gefahr/f would fuse into
// Macht/fGefahr/f. A noun gives word, gender and genitive. A feminine has no third part because
// its singular does not change; w marks a masculine with one form for the other cases, as in Bote,
// des Boten, den Boten. Adjectives are bare stems, since their ending depends on gender and case:
// letzt becomes letzte, letzter or letzten.
const LexiconText kSeriesACommon = {
    ""_cp,
    ""_cp,
    "Kaden Vorlix|Mira Tessendorf|Jorik Balland|Ulvar|Ansgar Lohmeyer|Fenna Rask"_cp,
    "Botschaft/f|Festung/f|Falle/f|Spur/f|Entscheidung/f|Station/f|Welt/f|Flotte/f|Macht/f|"
    "Gefahr/f|Stunde/f|Grenze/f|Brücke/f|Armada/f|Expedition/f|Maske/f|Insel/f|Legende/f|"
    "Warnung/f|Wahrheit/f|Prüfung/f|Jagd/f|Nacht/f|Sonne/f|Stimme/f|Straße/f|Verschwörung/f|"
    "Mission/f|Verrat/m/Verrats|Schatten/m/Schattens|Planet/w/Planeten|Feind/m/Feindes|"
    "Auftrag/m/Auftrags|Befehl/m/Befehls|Kristall/m/Kristalls|Turm/m/Turms|Wächter/m/Wächters|"
    "Kurier/m/Kuriers|Sturm/m/Sturms|Mond/m/Mondes|Stern/m/Sterns|Schwarm/m/Schwarms|"
    "Angriff/m/Angriffs|Tod/m/Todes|Bote/w/Boten|Roboter/m/Roboters|Sender/m/Senders|"
    "Weg/m/Weges|Traum/m/Traums|Pakt/m/Pakts|Rebell/w/Rebellen|Vorstoß/m/Vorstoßes|"
    "Haß/m/Hasses|Fluß/m/Flusses|Abschuß/m/Abschusses|Zusammenstoß/m/Zusammenstoßes|"
    "Komet/w/Kometen|Götze/w/Götzen|Mutant/w/Mutanten|Schlüssel/m/Schlüssels|"
    "Übergriff/m/Übergriffs|Erbe/n/Erbes|Geheimnis/n/Geheimnisses|Tor/n/Tores|Schiff/n/Schiffes|"
    "Signal/n/Signals|Ultimatum/n/Ultimatums|Rätsel/n/Rätsels|Imperium/n/Imperiums|"
    "Gefängnis/n/Gefängnisses|Labyrinth/n/Labyrinths|Experiment/n/Experiments|Orakel/n/Orakels|"
    "Vermächtnis/n/Vermächtnisses|Duell/n/Duells|Wrack/n/Wracks|Auge/n/Auges|Netz/n/Netzes|"
    "Spiel/n/Spiels|Opfer/n/Opfers|Zeichen/n/Zeichens|Ende/n/Endes|Schloß/n/Schlosses|"
    "Bündnis/n/Bündnisses|Attentat/n/Attentats|Täuschungsmanöver/n/Täuschungsmanövers"_cp,
    "letzt|verloren|vergessen|gläsern|fremd|tödlich|unheimlich|stählern|schwarz|ewig|golden|"
    "geheim|verboten|falsch|grau|tot|rot|unsichtbar|lautlos|brennend|sterbend|schlafend|"
    "gefährlich|zweit|dritt|groß|weiß|heiß|verräterisch|künstlich|eisig|wandernd|"
    "verborgen|uralt|glühend|gefallen|schweigend|unbekannt|träumend|heimatlos|steinern|"
    "silbern|gestohlen"_cp,
    "Nachtfalke|Eisvogel|Silberpfeil|Sternschnuppe|Wetterleuchten|Sonnenwende|Donnerkeil|"
    "Sturmvogel|Wolfsmond|Weißdorn|Glutnest|Morgenröte|Schneesturm|Feuerlilie|Mitternacht|"
    "Nordwind|Seidenfaden|Rabenflug|Kupferkessel|Hagelschlag|Grünspecht|Fuchsbau"_cp,
    "{a.nom}|{a.nom}|{s}|{n.nom} von {p}|{a.nom} von {p}|{n.nom} {f.gen}|{n.nom} {af.gen}|"
    "{n.nom} {a.gen}|{N} {f.gen}|Im Bann {n.gen}|Im Bann {f.gen}|Kampf um {p}|Angriff auf {p}|"
    "Gefangen auf {p}|Flucht von {p}|Rückkehr nach {p}|Vorstoß nach {p}|Notruf von {p}|"
    "Alarm auf {p}|Die Hölle von {p}|Der Fall von {p}|Verrat auf {p}|Nacht über {p}|"
    "Sterne über {p}|Einsatz auf {p}|Die Toten von {p}|Der Herr von {p}|Zwischenfall auf {p}|"
    "Abschied von {p}|SOS von {p}|Treffpunkt {p}|Zielstern {p}|Endstation {p}|Sperrzone {p}|"
    "Quarantäne auf {p}|Brückenkopf {p}|Stützpunkt {p}|Außenposten {p}|Großangriff auf {p}|"
    "{h} in Gefahr|{h} greift ein|{h} gegen {f.acc}|Ein Auftrag für {h.acc}|Jagd auf {h.acc}|"
    "{h} und {n.nom}|{h} schlägt zurück|Die Falle für {h.acc}|{h} muß sterben|{h} allein|"
    "Eine Botschaft für {h.acc}|{h} auf {p}|{h} und {af.nom}|Operation {c}|Unternehmen {c}|"
    "Station {c}|Projekt {c}|Kodewort {c}|Die {f} kommen|Die {f} schlagen zurück|"
    "Das Ultimatum {f.gen}|Gefangen bei {f.dat}|Botschafter bei {f.dat}|Der Haß {f.gen}|"
    "Die Rache {f.gen}|Als die {f} kamen|Wo die {f} herrschen|Flucht vor {f.dat}|"
    "Die Spur führt nach {p}|Jenseits {n.gen}|Der Weg nach {p}|Im Schatten {n.gen}|"
    "Die Stunde {n.gen}|Gefangene {n.gen}|"
    "Das Geheimnis von {p}|{a.nom} {f.gen}|{n.nom} und {n.nom}|Die Sonne von {p} erlischt|"
    "Sie kamen von {p}|{n.nom} im All|{a.nom} im All|Duell mit {f.dat}|Der Pakt mit {f.dat}|"
    "Unter {af.dat}|Vorstoß ins Ungewisse|Der Schuß aus dem Dunkel|Die Stunde der Wahrheit|"
    "Im Zeichen des Hasses|Ohne Befehl|Start ins Ungewisse"_cp,
};

// Nine patterns with two to four placeholders each, held apart from the short ones because
// DrawTitle chooses between the two by longForm. No article stands before {a.gen}, {a.acc} or
// {n.dat}, so it has to come with the filled words: uralt, Turm and Kesh turn "Im Bann {a.gen} von
// {p}" into "Im Bann des uralten Turms von Kesh". An article written into the pattern as well
// would appear twice. TitleWords and TitleHistory hold patterns as views that own no characters,
// so the text behind them has to outlive every history.
const std::string_view kSeriesALongPatterns =
    "{a.nom} {a.gen} von {p}|{h} und {a.nom} {f.gen}|{n.nom} {a.gen} und {n.nom} {f.gen}|"
    "Im Bann {a.gen} von {p}|Die Flucht {a.gen} aus {n.dat} {f.gen}|{h} auf der Spur {a.gen}|"
    "Als {af.nom} nach {p} kamen|{h} und {n.nom} {a.gen}|Der Kampf um {a.acc} von {p}"_cp;

// The index is the cycle, so a theme inserted in the middle shifts every later one. A 27th entry
// fails to compile, but a missing one goes unnoticed and leaves the last element without words.
// Peoples are plurals in the form that follows "die", because patterns such as "Die {f} kommen"
// write that article themselves: Gefangenen, not Gefangene. The only placeholder in the theme
// patterns is {p}; the rest are finished titles, each good for one use per history since NewTitle
// never repeats a title. Some of them spell out a name, as "Der Ruf von Aldebar" does, so a
// renamed place or people must be changed there too.
const LexiconText kSeriesAThemes[26] = {
    {"Aldebar|Aldebar IV|Nerrit|Kerun|Mondbasis Selene"_cp, "Torvaner|Schattengänger"_cp,
     "Haldor Brück|Ilka Sommer"_cp,
     "Pforte/f|Sonde/f|Funkspruch/m/Funkspruchs|Raumschiff/n/Raumschiffs|Erstkontakt/m/Erstkontakts"_cp,
     "uralt|irdisch"_cp, ""_cp,
     "Das Tor im Eis|Die erste Reise durch die Pforte|Der Funkspruch aus dem Nichts|"
     "Start ins Unbekannte|Die Menschheit erwacht|Alarm im Sonnensystem|Die Pforte öffnet sich|"
     "Der Ruf von Aldebar"_cp},
    {"Tharon|Welmar|Ossinor|Kesh|Ithra"_cp, "Tharonen|Sarkiden"_cp, "Königin Ysmeera|Archivar Pell"_cp,
     "Archiv/n/Archivs|Kuppel/f|Ruine/f|Kern/m/Kerns"_cp, "tharonisch|zerfallen"_cp, ""_cp,
     "Die Ruinen von {p}|Das Archiv der Tharonen|Der Schlüssel zum Erbe|Die Gabe der Alten|"
     "Die Sarkiden greifen an"_cp},
    {"Gharra|Pellion|Tursk|Merrow|Schwarmwelt Sieben"_cp, "Schwarmlinge|Wabenvölker"_cp,
     "Reko Lind|die Schwarmkönigin"_cp, "Königin/f|Brut/f|Wabe/f|Nest/n/Nestes|Drohne/f"_cp,
     "summend|wimmelnd"_cp, ""_cp,
     "Die Brut von {p}|Der Schwarm erwacht|Welten ohne Zahl|Im Nest der Schwarmlinge|"
     "Der Schwarm zieht weiter|Die Königin ruft"_cp},
    {"Neu-Hansa|Korvin|Estrada|Tannwald|Freiport"_cp, "Kolonisten|Rebellen|Siedler"_cp,
     "Gouverneur Pallas|Lenka Strom"_cp,
     "Aufstand/m/Aufstands|Blockade/f|Unabhängigkeit/f|Rebellion/f|Kongreß/m/Kongresses"_cp,
     "aufständisch|frei"_cp, ""_cp,
     "Freiheit für {p}|Der Aufstand von {p}|Die Kolonien fordern ihr Recht|Blockade über {p}|"
     "Die Nacht der Rebellen|Der Kongreß von {p}"_cp},
    {"Caldor|Mirrum|Ossa|Vel Amar|Grauhafen"_cp, "Nebelfürsten|Nebelreiter"_cp,
     "Fürst Malgor|Seherin Tyra"_cp,
     "Nebel/m/Nebels|Thron/m/Throns|Krone/f|Schleier/m/Schleiers|Fürstin/f"_cp, "neblig|verschleiert"_cp,
     ""_cp,
     "Hinter dem Nebel|Der Thron im Nebel|Die Krone der Nebelfürsten|Aus dem Nebel kam der Tod|"
     "Der Nebel lichtet sich|Die Stimme im Nebel"_cp},
    {"Orr|Sandur|Quell|Lethon"_cp, "Zeitwächter|Gefangenen"_cp, "Kerkermeister Vaal|Inga Sternberg"_cp,
     "Zeitfeld/n/Zeitfelds|Kerker/m/Kerkers|Uhr/f|Schleife/f|Stillstand/m/Stillstands"_cp,
     "erstarrt|zeitlos"_cp, ""_cp,
     "Gefangen in der Zeit|Die Uhr läuft rückwärts|Ausbruch aus dem Zeitgefängnis|"
     "Die Schleife schließt sich|Gestern ist morgen|Die Zeit steht still"_cp},
    {"Quarnos|Ferrin|Hallas|Ukor"_cp, "Quarner|Eidträger"_cp, "Oberwächter Tass|Rhea Nordholm"_cp,
     "Zitadelle/f|Wacht/f|Eid/m/Eides|Schwelle/f"_cp, "wachsam|unbestechlich"_cp, ""_cp,
     "Die Wächter erwachen|Der Eid der Wächter|Die Zitadelle von Quarnos|Tausend Jahre später|"
     "Wer bewacht die Wächter?"_cp},
    {"Siir|Prismon|Onyxa|Daruun"_cp, "Kristallinen|Splitterer"_cp, "Kapitän Asmus Wehr|Kristallkönig Ysk"_cp,
     "Splitter/m/Splitters|Prisma/n/Prismas|Resonanz/f|Front/f|Facette/f"_cp, "kristallin|gesplittert"_cp,
     ""_cp,
     "Die Kristalle singen|Krieg im Kristallnebel|Das Prisma der Macht|Front bei {p}|"
     "Kristallsturm über {p}"_cp},
    {"Vandor|Ilm|Sennar|Ardo"_cp, "Flüchtlinge|Verfolger"_cp, "Treckführer Joss Hallin|Nadja Greve"_cp,
     "Flucht/f|Treck/m/Trecks|Zuflucht/f|Verfolgung/f"_cp, "gehetzt|heimatlos"_cp, ""_cp,
     "Die Flucht beginnt|Der lange Treck|Zuflucht Vandor|Ohne Rückkehr|Die Verfolger sind nah|"
     "Letzter Halt vor {p}"_cp},
    {"Ossmor|Stilla|Mortan|Semm"_cp, "Stummen|Schweiger"_cp, "Imperator Sil|Prinz Aurel"_cp,
     "Stille/f|Schweigen/n/Schweigens|Thron/m/Throns|Statthalter/m/Statthalters"_cp, "stumm|lautlos"_cp,
     ""_cp,
     "Die Welt ohne Stimmen|Im Reich der Stille|Wer das Schweigen bricht|Der Schrei in der Stille|"
     "Das stumme Imperium"_cp},
    {"Gorr|Miasma|Lindholm|Vexa"_cp, "Befallenen|Sporenträger"_cp,
     "Doktor Jula Anker|Seuchenkommissar Brandt"_cp,
     "Spore/f|Seuche/f|Chaos/n/Chaos|Keim/m/Keims|Impfstoff/m/Impfstoffs"_cp, "befallen|wuchernd"_cp, ""_cp,
     "Die Seuche von {p}|Die Sporen kommen|Das Gegengift|Keime aus dem All|Quarantäne!|"
     "Das Chaos breitet sich aus"_cp},
    {"Noor|Altheim|Varuun|Mnemos"_cp, "Vergessenen|Heimkehrer"_cp, "Ahnherr Korvas|Lis Amberg"_cp,
     "Erinnerung/f|Heimkehr/f|Gedächtnis/n/Gedächtnisses|Ahnengalerie/f"_cp, "vergessen|heimgekehrt"_cp,
     ""_cp,
     "Die Vergessenen kehren heim|Das Gedächtnis der Sterne|Niemand erinnert sich|Die Namenlosen|"
     "Rückkehr aus dem Dunkel"_cp},
    {"Aurum|Palladon|Ratsstern|Helm"_cp, "Delegierten|Ratsherren"_cp, "Sprecherin Veyla|Botschafter Grund"_cp,
     "Konzil/n/Konzils|Abstimmung/f|Rat/m/Rates|Vertrag/m/Vertrags|Veto/n/Vetos"_cp,
     "galaktisch|diplomatisch"_cp, ""_cp,
     "Das Konzil tagt|Die große Abstimmung|Veto für die Erde|Intrige im Konzil|Die Stimme der Erde"_cp},
    {"Umbra|Nachtheim|Korr|Fahlstern"_cp, "Nachtgeborenen|Wolkenbewohner"_cp,
     "Lotsin Merit Sand|Graf Umbral"_cp, "Wolke/f|Finsternis/f|Lotse/w/Lotsen|Leuchtfeuer/n/Leuchtfeuers"_cp,
     "finster|lichtlos"_cp, ""_cp,
     "In der Dunkelwolke|Licht in der Finsternis|Der Lotse aus dem Dunkel|Blindflug|"
     "Die Wolke frißt die Sterne"_cp},
    {"Meridian|Tessar|Orbis|Kaldera"_cp, "Ringbauer|Meridianer"_cp, "Baumeister Ulo|Arn Siebeck"_cp,
     "Ring/m/Rings|Bogen/m/Bogens|Nabe/f|Speiche/f"_cp, "kreisend|gewaltig"_cp, ""_cp,
     "Der Ring zerbricht|Auf dem Ring von Meridian|Die Nabe der Welt|Wer baute den Ring?"_cp},
    {"Aion|Solhaven|Glanz|Ilumar"_cp, "Hüter|Lichtträger"_cp, "Hüterin Amara|Veit Kamphausen"_cp,
     "Licht/n/Lichts|Flamme/f|Leuchtturm/m/Leuchtturms|Glut/f"_cp, "leuchtend|strahlend"_cp, ""_cp,
     "Das letzte Licht|Die Hüter rufen|Der Preis des Lichts|Die Flamme darf nicht erlöschen|"
     "Neues Licht über {p}"_cp},
    {"Ferrum|Ostrak|Kabelstadt|Knoten Sieben"_cp, "Maschinen|Roboter"_cp,
     "Tilda Frey|der Zentralrechner KOLOSS"_cp,
     "Knoten/m/Knotens|Programm/n/Programms|Rechner/m/Rechners|Schaltkreis/m/Schaltkreises"_cp,
     "elektronisch|programmiert"_cp, ""_cp,
     "Die Maschinen erwachen|Im Netz gefangen|Der Rechner lügt|Fehler im Programm|"
     "Aufstand der Roboter|Das Netz schlägt zurück"_cp},
    {"Frostheim|Glazis|Weißfeld|Kaltwasser"_cp, "Eisbewohner|Tiefentaucher"_cp,
     "Taucherin Hella Ringe|Bürgermeister Tenn"_cp,
     "Eis/n/Eises|Gletscher/m/Gletschers|Stadt/f|Kälte/f|Eisschild/m/Eisschilds"_cp, "eisig|gefroren"_cp,
     ""_cp,
     "Unter dem Eis von {p}|Die Stadt erwacht|Tauwetter|Das Schweigen im Eis|"
     "Die Stadt unter dem Gletscher|Eiszeit auf {p}"_cp},
    {"Ardan|Belis|Corrin|Dosh|Elsun|Fayr|Gudra"_cp, "Siebenbündler|Paktwächter"_cp,
     "Paktsprecher Hollmann|Ilse Varga"_cp,
     "Bündnis/n/Bündnisses|Schwur/m/Schwurs|Siegel/n/Siegels|Abkommen/n/Abkommens"_cp,
     "verbündet|siebenfach"_cp, ""_cp,
     "Sieben Welten, ein Schwur|Das Bündnis zerbricht|Der siebte Planet|Das Siegel von {p}|"
     "Verrat am Pakt"_cp},
    {"Ewigheim|Atrium|Uras|Kolonna"_cp, "Ewigen|Säulenbauer"_cp, "Inaya|Prior Mattes"_cp,
     "Säule/f|Ewigkeit/f|Tempel/m/Tempels|Inschrift/f"_cp, "ewig|unvergänglich"_cp, ""_cp,
     "Die erste Säule|Die Inschrift der Ewigen|Zeit ohne Ende|Der Tempel am Rand der Zeit|"
     "Die Säulen wanken"_cp},
    {"Karrhun|Perlenstern|Tamm|Ossel|Brack"_cp, "Meerfahrer|Karrhuner"_cp,
     "Admiral Sten Haldersen|Navigatorin Kaya Tiede"_cp,
     "Meer/n/Meeres|Strömung/f|Küste/f|Riff/n/Riffs|Leuchtboje/f"_cp, "uferlos|stürmisch"_cp, ""_cp,
     "Strömung nach {p}|Das Riff der tausend Sonnen|Im Sternenmeer verschollen|Die Küste der Sterne|"
     "Schiffbruch bei {p}"_cp},
    {"Marun|Flutmond|Zendra|Lagun"_cp, "Gezeitenherren|Flutreiter"_cp, "Gezeitenherr Okan|Mele Friis"_cp,
     "Flut/f|Ebbe/f|Welle/f|Damm/m/Dammes|Gezeitenstrom/m/Gezeitenstroms"_cp, "steigend|rauschend"_cp, ""_cp,
     "Die Flut steigt|Ebbe auf {p}|Herr der Fluten|Wenn die Welle bricht|Der Damm von {p}"_cp},
    {"Dyo|Sarrak|Halbmond|Lumen"_cp, "Zwillinge|Schattenleute"_cp, "Aris Dyon|Jesko Lamm"_cp,
     "Zwilling/m/Zwillings|Doppelstern/m/Doppelsterns|Spiegel/m/Spiegels|Finsternis/f"_cp,
     "doppelt|gespiegelt"_cp, ""_cp,
     "Der zweite Schatten|Im Licht zweier Sonnen|Der finstere Zwilling|Spiegelbild des Todes|"
     "Zwei Sonnen, ein Schatten"_cp},
    {"Moira|Thessal|Pylon Neun|Fernhaufen"_cp, "Brückenbauer|Haufenvölker"_cp,
     "Ingenieurin Agnes Voll|Brückenmeister Dag"_cp,
     "Pfeiler/m/Pfeilers|Übergang/m/Übergangs|Sternhaufen/m/Sternhaufens|Spannweite/f"_cp,
     "fern|weitgespannt"_cp, ""_cp,
     "Die Brücke hält|Über den Abgrund|Der letzte Pfeiler|Sprung zu den Sternhaufen|"
     "Die Brücke nach {p}"_cp},
    {"Urheim|Erstland|Genn|Kolonie Eins"_cp, "Siedler|Saatträger"_cp, "Marthe Olsen|Ältester Bram"_cp,
     "Saat/f|Chronik/f|Landung/f|Siedlung/f"_cp, "erst|ursprünglich"_cp, ""_cp,
     "Die erste Landung|Die Saat der Siedler|Tagebuch eines Siedlers|Das Grab der Ahnen|"
     "Als die Siedler kamen"_cp},
    {"Eltra|Sund|Kessra|Veldra"_cp, "Verlorenen|Nachzügler"_cp,
     "Flottenchef Yann Kordes|Archivarin Selma Brink"_cp,
     "Logbuch/n/Logbuchs|Geschwader/n/Geschwaders|Chronik/f|Flaggschiff/n/Flaggschiffs"_cp,
     "verschollen|verloren"_cp, ""_cp,
     "Die verlorene Flotte|Spur im Wrackfeld|Das letzte Geschwader|Das Logbuch der NORDLICHT|"
     "Die Flotte kehrt heim|Funkstille"_cp},
};

}  // namespace catalogue_maker
