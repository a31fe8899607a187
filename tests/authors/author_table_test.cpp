/*
 * Holds the author table to the order and limits that the directory screen and the file names
 * built from the stems depend on.
 */
#include "authors/author_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using authors::AuthorTable;

TEST(AuthorTable, KeysStemsAndTextsKeepTheirOrderAndLimits) {
  const std::string keys = "ABCDEFGHIJKLMNOPQRSTUVWXYZ12345";
  for (int i = 0; i < authors::kAuthorCount; ++i) {
    const auto& a = AuthorTable[i];
    EXPECT_EQ(a.key, keys[i]);
    EXPECT_EQ(a.displayText.substr(0, 3), "   ");
    EXPECT_GE(a.displayText.size(), 12u) << a.stem;
    EXPECT_LE(a.displayText.size(), 21u) << a.stem;
    // Eight capital letters at most, so that stem and extension form a DOS 8.3 file name.
    EXPECT_LE(a.stem.size(), 8u);
    for (char c : a.stem) EXPECT_TRUE(c >= 'A' && c <= 'Z') << a.stem;
    if (i > 0) {
      // Strictly ascending, so a stem that occurs twice fails as well.
      EXPECT_LT(AuthorTable[i - 1].stem, a.stem);
    }
  }
}

TEST(AuthorTable, PhotosBelongToSevenRows) {
  std::string withPhoto;
  for (const auto& a : AuthorTable)
    if (a.photo) withPhoto += a.key;
  EXPECT_EQ(withPhoto, "CDEFHKR");
}

TEST(AuthorTable, TwoStemsDifferFromTheSurnameShown) {
  EXPECT_EQ(AuthorTable[21].stem, "STEINBAC");  // "Steinbacher", 11 letters, cut to 8
  EXPECT_EQ(authors::CatalogueName(AuthorTable[21]), "Rolf Steinbacher");
  EXPECT_EQ(AuthorTable[30].stem, "ZIETLER");  // shown as "Zeitler"
  EXPECT_EQ(authors::CatalogueName(AuthorTable[30]), "Paul Zeitler");
}

}  // namespace
