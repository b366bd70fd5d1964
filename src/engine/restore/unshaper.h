#pragma once
// Base letters from contextual presentation forms in logical order.
//
// Every form of the reshaper's letters becomes its letter and every ligature its letters (the
// rial sign with Farsi yeh), each shadda ligature a shadda followed by its vowel; marks keep their
// places after their base. The forms also tell what stood between two letters and left no
// character behind:
// - a ZWNJ where a letter that does not show a join to the letter after it is followed by one
//   that does not show a join to the letter before it, although both letters could have joined;
// - a ZWJ where a form shows a join that no neighbour answers (an initial form at the end of a
//   word, a final form at its start; a letter left unshaped, or a ZWJ kept, that joins on that
//   side by its Unicode joining type answers it), and between a lam and an alef that are joined
//   without forming their ligature (with no mark between them: other converters do not join
//   those across a mark).
// Tatweel joins on both sides and stays. A U+FEFF filler beside a ligature (some converters keep
// the text's length that way) is dropped. Everything else passes through.
//
// With `fromCodes` (text read from the compatibility codes):
// - an initial or isolated feh that follows a letter joined to it is read as the medial or final
//   feh that "Special Convert for VideoStudio Pro" writes with their codes;
// - a shadda goes before a vowel just before it that it makes a ligature with: the shadda step
//   joins every such pair into one ligature, which the codes give either as one code or as its
//   two marks, and a shadda ligature is read as shadda then vowel (the two orders are canonically
//   equivalent).
#include <QString>

namespace ravinta::restoring {

QString unshape(const QString& logical, bool fromCodes);

} // namespace ravinta::restoring
