// Words of the series B titles: Zemir's companions and the common stock, then one theme per cycle.
#include "catalogue_maker/title_lexicon.h"
#include "cp437/cp437.h"

namespace catalogue_maker {

// Same list order and noun notation as kSeriesACommon. The places of this series are mostly towns
// and countries, so its patterns say "in {p}" where series A says "auf {p}" for its worlds; a
// pattern copied across needs its preposition checked. Places carry no article, as they must read
// well straight after von, nach and aus. A person may carry one in lower case, and then it
// declines: "Jagd auf {h.acc}" needs "den Roboter Brom" for "der Roboter Brom", while Zemir stays
// as it is. Spelling follows the older German rule, so Haß has the genitive Hasses.
const LexiconText kSeriesBCommon = {
    ""_cp,
    ""_cp,
    "Zemir|Nele Hartung|der Roboter Brom|Magister Ebling"_cp,
    "Zeit/f|Epoche/f|Zeitreise/f|Zeitlinie/f|Sanduhr/f|Prophezeiung/f|Spur/f|Falle/f|"
    "Verschwörung/f|Stunde/f|Warnung/f|Maske/f|Legende/f|Krone/f|Festung/f|Straße/f|"
    "Jahrhundert/n/Jahrhunderts|Paradoxon/n/Paradoxons|Amulett/n/Amuletts|Tor/n/Tores|"
    "Geheimnis/n/Geheimnisses|Orakel/n/Orakels|Schwert/n/Schwertes|Siegel/n/Siegels|Erbe/n/Erbes|"
    "Grab/n/Grabes|Zeitsprung/m/Zeitsprungs|Fluch/m/Fluches|Schatten/m/Schattens|"
    "Verräter/m/Verräters|König/m/Königs|Tyrann/w/Tyrannen|Magier/m/Magiers|Ritter/m/Ritters|"
    "Pharao/m/Pharaos|Gladiator/m/Gladiators|Prophet/w/Propheten|Wanderer/m/Wanderers|"
    "Schatz/m/Schatzes|Dolch/m/Dolches|Haß/m/Hasses|Bote/w/Boten|Spiegel/m/Spiegels"_cp,
    "letzt|verloren|vergessen|gläsern|fremd|tödlich|unheimlich|golden|geheim|verboten|falsch|"
    "schwarz|ewig|verflucht|versunken|heilig|blutig|groß|weiß|heiß|stumm|uralt|verräterisch|"
    "zeitlos|gestohlen|steinern|silbern|schlafend|brennend"_cp,
    ""_cp,
    "{a.nom}|{s}|{n.nom} von {p}|{a.nom} von {p}|{n.nom} {f.gen}|{n.nom} {a.gen}|{N} {f.gen}|"
    "Im Bann {n.gen}|Im Bann {f.gen}|Gefangen in {p}|Flucht aus {p}|Rückkehr nach {p}|"
    "Die Nacht von {p}|Der Untergang von {p}|Das Gold von {p}|Die Mauern von {p}|"
    "Die Gärten von {p}|Verrat in {p}|Der Herr von {p}|Sturm über {p}|Die Feuer von {p}|"
    "Die Kinder von {p}|Der Fremde aus der Zukunft|{h} in Gefahr|{h} und {n.nom}|"
    "{h} gegen {f.acc}|Jagd auf {h.acc}|Die Falle für {h.acc}|{h} in {p}|{h} muß sterben|"
    "{h} allein gegen alle|Ein Bote für {h.acc}|{h} und {af.nom}|Zeitsprung nach {p}|"
    "Zurück nach {p}|Das Tor nach {p}|Die Spur führt nach {p}|Der Weg nach {p}|"
    "Im Schatten {n.gen}|Die Stunde {n.gen}|Jenseits {n.gen}|"
    "Flucht vor {f.dat}|Gefangen bei {f.dat}|Die {f} kommen|Der Fluch {f.gen}|Als die {f} kamen|"
    "Wo die {f} herrschen|{a.nom} {f.gen}|{n.nom} und {n.nom}|Unter {af.dat}|Ein Tag in {p}|"
    "Der Tod kam aus der Zukunft|Gefangen im Gestern|Die Zeit der Wölfe|Spiel mit der Zeit|"
    "Wer die Zeit betrügt|Das Jahr ohne Sommer|Morgen war gestern"_cp,
};

// The first seven patterns also stand in kSeriesALongPatterns, and a change to one copy does not
// reach the other. The colon in the last is plain text; only the bar separates. With Rom,
// versunken, Arena and Kalvaren it reads "Zeitsprung nach Rom: Die versunkene Arena der Kalvaren",
// 54 characters. DrawnTitle accepts any length, so it is NewTitle that holds a title to
// kTitleLength.
const std::string_view kSeriesBLongPatterns =
    "{a.nom} {a.gen} von {p}|{h} und {a.nom} {f.gen}|{n.nom} {a.gen} und {n.nom} {f.gen}|"
    "Im Bann {a.gen} von {p}|{h} auf der Spur {a.gen}|Als {af.nom} nach {p} kamen|"
    "{h} und {n.nom} {a.gen}|Zeitsprung nach {p}: {a.nom} {f.gen}"_cp;

// Indexed by cycle like kSeriesAThemes, with the same risk when an entry is moved or left out. No
// theme pattern here has a placeholder: each theme brings five finished titles, 45 in all, and
// further titles have to come from the common patterns filled with words. The name Zemir is also
// written out in "Wer ist Zemir?", "Zemir-Station" and "Zemir gegen die Ewigkeit", so renaming him
// in kSeriesBCommon is not enough. A genitive equal to the noun is still given, as in
// Papyrus/m/Papyrus and Nichts/n/Nichts, because only feminines go without a third part.
const LexiconText kSeriesBThemes[9] = {
    {"Nordmark|Labor Sieben|Neustadt|Kaltenhain"_cp, "Zeitforscher|Erwachten"_cp,
     "Professor Lorenz Abt|Hanna Weidlich"_cp,
     "Erwachen/n/Erwachens|Labor/n/Labors|Schlaf/m/Schlafes|Kammer/f"_cp, "erwacht|namenlos"_cp, ""_cp,
     "Der Mann ohne Gestern|Die Kammer des Schläfers|Erwachen in der Zukunft|Wer ist Zemir?|"
     "Der erste Sprung"_cp},
    {"Theben|Memphis|Babylon|Ninive|Ur"_cp, "Torhüter|Priester"_cp, "Pharao Amenos|Priesterin Nefret"_cp,
     "Pyramide/f|Tempel/m/Tempels|Sphinx/f|Papyrus/m/Papyrus"_cp, "ägyptisch|babylonisch"_cp, ""_cp,
     "Im Schatten der Pyramiden|Das Tor am Nil|Der Turm von Babylon|Die Götter des Nils|"
     "Die Sphinx schweigt"_cp},
    {"Rom|Karthago|Athen|Pompeji|Syrakus"_cp, "Kalvaren|Legionäre"_cp,
     "Tribun Marcus Varro|Kalvarenfürst Oskh"_cp, "Arena/f|Legion/f|Galeere/f|Fluch/m/Fluches"_cp,
     "römisch|kalvarisch"_cp, ""_cp,
     "Gladiator wider Willen|Die Galeere des Todes|Der Fluch der Kalvaren trifft Rom|"
     "Kalvaren in der Arena|Der Vulkan erwacht"_cp},
    {"Byzanz|Venedig|Samarkand|Cordoba|Bagdad"_cp, "Jäger|Zeitspringer"_cp,
     "der Jäger Vhorr|Kaufmann Benedetto"_cp, "Jagd/f|Karawane/f|Kalif/w/Kalifen|Seidenstraße/f"_cp,
     "gejagt|orientalisch"_cp, ""_cp,
     "Die Jagd beginnt|Über die Seidenstraße|Der Kalif von Bagdad|Gejagt durch die Jahrhunderte|"
     "Tausend Jahre Vorsprung"_cp},
    {"Aachen|Toledo|Prag|Burg Falkenfels|Avignon"_cp, "Schattenkönige|Ritter"_cp,
     "König Ardulf|Kräuterfrau Margit"_cp,
     "Burg/f|Turnier/n/Turniers|Kreuzzug/m/Kreuzzugs|Schattenthron/m/Schattenthrons"_cp,
     "mittelalterlich|ritterlich"_cp, ""_cp,
     "Das Turnier von Toledo|Die Burg der Schattenkönige|Der Schattenthron|Hexenjagd in Prag|"
     "Der schwarze Ritter"_cp},
    {"Orm|Niemandsland|Nebelinsel|Leerstrand"_cp, "Schiffbrüchigen|Nichtsbewohner"_cp,
     "Kapitänin Elsa Brandt|der Inselwächter"_cp, "Insel/f|Leere/f|Nichts/n/Nichts|Strand/m/Strandes"_cp,
     "leer|abgeschnitten"_cp, ""_cp,
     "Gestrandet im Nichts|Die Insel, die es nicht gab|Am Rand des Nichts|Schiffbruch in der Zeit|"
     "Ebbe im Nichts"_cp},
    {"Glasland|Kristallküste|Spiegelsee|Vitrea"_cp, "Glasmenschen|Spiegelwesen"_cp,
     "Glasmeisterin Orla|Kartograph Jens Mahler"_cp,
     "Kontinent/m/Kontinents|Scherbe/f|Glaswald/m/Glaswaldes|Lichtbrechung/f"_cp, "gläsern|durchsichtig"_cp,
     ""_cp,
     "Der Kontinent aus Glas|Scherben der Zukunft|Im Spiegelsee|Die gläsernen Türme|"
     "Wenn das Glas bricht"_cp},
    {"Südgeorgien|Polarstation Nord|Eisbucht|Kap Frost"_cp, "Polarforscher|Eisläufer"_cp,
     "Expeditionsleiter Sören Aas|Funkerin Tjarda"_cp,
     "Expedition/f|Eiswüste/f|Schlitten/m/Schlittens|Lager/n/Lagers"_cp, "eisig|verschollen"_cp, ""_cp,
     "Die letzte Expedition bricht auf|Verschollen im ewigen Eis|Lager am Ende der Welt|"
     "Der Weg zum Pol|Die Expedition kehrt nicht zurück"_cp},
    {"Zeitknoten|Endzeit|Nullpunkt|Zemir-Station"_cp, "Zeitlosen|Linienwächter"_cp,
     "die Zeitlose|Linienmeister Quor"_cp, "Ende/n/Endes|Knoten/m/Knotens|Linie/f|Ewigkeit/f"_cp,
     "endgültig|zerrissen"_cp, ""_cp,
     "Das Ende aller Tage|Der letzte Zeitknoten|Wenn die Linien reißen|Zemir gegen die Ewigkeit|"
     "Die letzte Stunde der Zeit"_cp},
};

}  // namespace catalogue_maker
