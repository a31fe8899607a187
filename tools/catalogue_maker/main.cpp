// catalogue_maker: writes the sample catalogues and reference lists of data/DATEN.
//
// The catalogues come from a fixed seed, so every run gives the same bytes; the lists come from
// the UTF-8 texts in tools/catalogue_maker/texts (their syntax: list_texts.h). After changing a
// text or a word table, regenerate and commit data/DATEN:
//
//     cmake --build build --target catalogue_data
//
// or by hand: catalogue_maker tools/catalogue_maker/texts data/DATEN
#include <cstdio>
#include <exception>

#include "catalogue_maker/data_maker.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "Aufruf: catalogue_maker TEXTVERZEICHNIS ZIELVERZEICHNIS\n");
    return 2;
  }
  try {
    catalogue_maker::MakeData(argv[1], argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "catalogue_maker: %s\n", e.what());
    return 1;
  }
  return 0;
}
