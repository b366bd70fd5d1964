#pragma once
// The verb-stem lexicons of the ZWNJ fixer. Each is stored as the one string that goes into the
// fixer's patterns as a group: "(", the entries in list order separated by "|", ")". The entries
// are Persian letters only (Persian yeh and kaf, never the Arabic forms); a few carry a short-vowel
// mark, which the text must carry as well to match.
#include <QString>

namespace ravinta {

// Past stems (maazi): 284 entries, all different; 1618 characters as stored.
extern const QString maazi;

// Present stems (mozaare): 279 entries, four of which occur twice (روی, ستان, کار, کن);
// 1208 characters as stored.
extern const QString mozaare;

} // namespace ravinta
