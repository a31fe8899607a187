/*
 * Holds the constant rows that tie a key to an author's name, file stem and photograph flag. The
 * key is stored in the row and not worked out from its position, so moving a row changes its place
 * in a listing by index but not its key. The array has exactly kAuthorCount places: a further row
 * needs that number raised, while a missing one would leave a zeroed entry with key 0 and empty
 * texts at the end.
 */
#include "authors/author_table.h"

#include "cp437/cp437.h"

namespace authors {

// Sorted by surname, stems ascending. Two stems are not the surname shown: "V" keeps the first
// 8 letters of an 11-letter name, and "5" has two neighbouring letters the other way round.
const AuthorInfo AuthorTable[kAuthorCount] = {
    {'A', "   Ole Achterberg"_cp, "ACHTERBE", false},  {'B', "   Rita Baumgartl"_cp, "BAUMGART", false},
    {'C', "   K. H. Brennecke"_cp, "BRENNECK", true},  {'D', "   Walter Dornfeld"_cp, "DORNFELD", true},
    {'E', "   Marga Eckhoff"_cp, "ECKHOFF", true},     {'F', "   Uwe Falkenried"_cp, "FALKENRI", true},
    {'G', "   Bernd Gerlinger"_cp, "GERLINGE", false}, {'H', "   Ines Haberland"_cp, "HABERLAN", true},
    {'I', "   Jörg Holtkamp"_cp, "HOLTKAMP", false},   {'J', "   Sven Iversen"_cp, "IVERSEN", false},
    {'K', "   P. Jankowski"_cp, "JANKOWSK", true},     {'L', "   Dora Kellermann"_cp, "KELLERMA", false},
    {'M', "   Arno Kronberg"_cp, "KRONBERG", false},   {'N', "   Erik Lindqvist"_cp, "LINDQVIS", false},
    {'O', "   Hanne Marwitz"_cp, "MARWITZ", false},    {'P', "   Till Neuhaus"_cp, "NEUHAUS", false},
    {'Q', "   Gert Ostermann"_cp, "OSTERMAN", false},  {'R', "   Lore Pfeiffer"_cp, "PFEIFFER", true},
    {'S', "   M. Quandt"_cp, "QUANDT", false},         {'T', "   Kurt Reinhold"_cp, "REINHOLD", false},
    {'U', "   Vera Sandau"_cp, "SANDAU", false},       {'V', "   Rolf Steinbacher"_cp, "STEINBAC", false},
    {'W', "   Nils Thalmann"_cp, "THALMANN", false},   {'X', "   Gesa Uhlenbrock"_cp, "UHLENBRO", false},
    {'Y', "   Heiko Vosskamp"_cp, "VOSSKAMP", false},  {'Z', "   Ute Wendtland"_cp, "WENDTLAN", false},
    {'1', "   A. Wirsching"_cp, "WIRSCHIN", false},    {'2', "   Jan Wolters"_cp, "WOLTERS", false},
    {'3', "   Eva Wunderlich"_cp, "WUNDERLI", false},  {'4', "   Timo Zabel"_cp, "ZABEL", false},
    {'5', "   Paul Zeitler"_cp, "ZIETLER", false},
};

// Relies on the three blanks in front of each name: "   Ole Achterberg" becomes "Ole Achterberg".
// No characters are copied, and a text shorter than three would make substr throw.
std::string_view CatalogueName(const AuthorInfo& author) { return author.displayText.substr(3); }

}  // namespace authors
