// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "answer/mistake_texts.h"

#include <algorithm>
#include <array>

namespace kv {
namespace {

// Holds the fixed German wording for the kinds of mistake and finds a row either by its kind or by
// its code. Both lookups scan the same constant table from the front and hand out its own rows,
// not copies, so a result stays valid for the whole run of the program. The scan compares the
// stored kind or code, so the rows need not follow the numeric order of the enum. One position
// does matter: the row for Other must stay last, because the lookup by kind falls back to the last
// row. The array takes its length from the rows, so a new one needs no count adjusted.
constexpr std::array kMistakeTexts = {
    MistakeText{Mistake::None, "", "kein Fehler", "", ""},
    MistakeText{Mistake::RightValueOtherForm, "other_form", "falsche Schreibweise",
                "Der Wert stimmt, die Schreibweise nicht: geordnet (Zahl, dann Buchstaben nach dem "
                "Alphabet), a² statt aa, a statt 1a.",
                "Wert richtig, Schreibweise nicht"},
    MistakeText{Mistake::MissingDoubleProduct, "missing_double_product", "doppeltes Produkt fehlt",
                "(a+b)² ist nicht a²+b²: Das doppelte Produkt 2ab gehört dazu.",
                "Doppeltes Produkt fehlt"},
    MistakeText{Mistake::MissingFactorTwo, "missing_factor_two", "Faktor 2 fehlt",
                "Das mittlere Glied heißt 2ab, nicht ab: Der Faktor 2 fehlt.", "Faktor 2 fehlt"},
    MistakeText{Mistake::DoubleProductSign, "double_product_sign",
                "Vorzeichen des doppelten Produkts",
                "Das doppelte Produkt hat das Vorzeichen von a·b: (a-b)² = a²-2ab+b².",
                "Vorzeichen des doppelten Produkts"},
    MistakeText{Mistake::NegativeSquare, "negative_square", "Quadrat mit Minuszeichen",
                "Ein Quadrat ist nie negativ: (-3a)² = +9a².", "Ein Quadrat ist nie negativ"},
    MistakeText{Mistake::CoefficientNotSquared, "coefficient_not_squared", "Zahl nicht quadriert",
                "Auch die Zahl wird quadriert: (3a)² = 9a², nicht 3a².",
                "Auch die Zahl quadrieren"},
    MistakeText{Mistake::CoefficientDoubled, "coefficient_doubled", "Zahl verdoppelt",
                "Quadrieren heißt mit sich selbst malnehmen: (3a)² = 9a², nicht 6a².",
                "Die Zahl quadrieren, nicht verdoppeln"},
    MistakeText{Mistake::ExponentNotDoubled, "exponent_not_doubled", "Hochzahl nicht verdoppelt",
                "Beim Quadrieren verdoppelt sich jede Hochzahl: (x³)² = x⁶, (a)² = a².",
                "Hochzahl verdoppeln"},
    MistakeText{Mistake::ExponentAdded, "exponent_added", "Hochzahlen addiert",
                "Potenz einer Potenz: Hochzahlen malnehmen, (x³)² = x⁶, nicht x⁵.",
                "Hochzahlen malnehmen, nicht addieren"},
    MistakeText{Mistake::ExponentMultiplied, "exponent_multiplied", "Hochzahl falsch malgenommen",
                "Die Hochzahl wird mit 2 malgenommen: (x³)² = x⁶, nicht x⁹.",
                "Hochzahl mal 2, nicht mal sich selbst"},
    MistakeText{Mistake::SummandMissing, "summand_missing", "Glied fehlt",
                "Ein Quadrat fehlt: (a+b)² hat drei Glieder, a², 2ab und b².", "Ein Quadrat fehlt"},
    MistakeText{Mistake::SummandExtra, "summand_extra", "Glied zu viel",
                "Die Zeile hat ein Glied zu viel: (a+b)² hat genau drei Glieder.",
                "Ein Glied zu viel"},
    MistakeText{Mistake::DoubleProductCoefficient, "double_product_coefficient",
                "Koeffizient im doppelten Produkt",
                "Die Zahl im doppelten Produkt ist 2 mal das Produkt der beiden Zahlen: "
                "(2a+5b)² hat 2·2·5 = 20, nicht 14 oder 4.",
                "Koeffizient im doppelten Produkt"},
    MistakeText{Mistake::DoubleProductExponentsMultiplied, "double_product_exponents_multiplied",
                "Hochzahlen im doppelten Produkt malgenommen",
                "Gleiche Buchstaben malnehmen heißt Hochzahlen addieren: k·k⁴ = k⁵, nicht k⁴.",
                "Im doppelten Produkt Hochzahlen addieren"},
    MistakeText{Mistake::DoubleProductLetters, "double_product_letters",
                "Buchstaben im doppelten Produkt",
                "Das doppelte Produkt hat jeden Buchstaben beider Glieder, nicht quadriert: "
                "2ab, nicht 2a²b² oder 2a.",
                "Buchstaben im doppelten Produkt"},
    MistakeText{Mistake::SquaredAsDoubled, "squared_as_doubled", "verdoppelt statt quadriert",
                "Quadrieren ist nicht Verdoppeln: (3a²)² = 9a⁴, nicht 6a²; (a+b)² = a²+2ab+b².",
                "Quadrieren ist nicht Verdoppeln"},
    MistakeText{Mistake::TaskCopied, "task_copied", "Aufgabe abgeschrieben",
                "Die Aufgabe ist abgeschrieben, nicht quadriert: (3a)² = 9a², (a+b)² = a²+2ab+b².",
                "Abgeschrieben statt quadriert"},
    MistakeText{Mistake::Other, "other", "anderer Fehler",
                "Passt weder zu einem der bekannten Fehler noch zu zweien davon zusammen.",
                "Kein bekannter Fehler"},
};

}  // namespace

// Always yields a row, so callers need no check for a missing text. A kind without a row of its
// own reads as "anderer Fehler"; when a kind is added, forgetting its row therefore shows up only
// as that wording, not as an error.
const MistakeText& TextOf(Mistake mistake) {
  // The first match wins, so a second row for the same kind would never be reached.
  const auto found = std::find_if(kMistakeTexts.begin(), kMistakeTexts.end(),
                                  [mistake](const MistakeText& t) { return t.mistake == mistake; });
  // back() is the row of Other only as long as nothing is appended behind it. Asking for Other
  // itself finds the same row through the search.
  return found == kMistakeTexts.end() ? kMistakeTexts.back() : *found;
}

// The match is exact, case included: "summand_extra" finds the row of SummandExtra,
// "Summand_Extra" finds nothing. Changing a code in the table makes its old spelling unknown here,
// so text stored with the old code no longer leads to a row.
const MistakeText* TextOfCode(std::string_view code) {
  const auto found = std::find_if(kMistakeTexts.begin(), kMistakeTexts.end(),
                                  [code](const MistakeText& t) { return t.code == code; });
  // Unlike TextOf there is no fallback row: an unknown code gives a null pointer, which the caller
  // must check before use. The &* turns the array iterator into a plain pointer to the row.
  return found == kMistakeTexts.end() ? nullptr : &*found;
}

}  // namespace kv
