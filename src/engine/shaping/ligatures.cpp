#include "engine/shaping/ligatures.h"

namespace ravinta {

const std::array<LigatureRecord, 6> LIGATURES = {{
    {"ALLAH", {u"\u0627", u"\u0644", u"\u0644", u"\u0647"}, {0xFDF2, 0, 0, 0}, true},
    {"RIAL SIGN", {u"\u0631", u"\u06CC\u064A", u"\u0627", u"\u0644"}, {0xFDFC, 0, 0, 0}, true},
    {"LAM WITH ALEF", {u"\u0644", u"\u0627", nullptr, nullptr}, {0xFEFB, 0, 0, 0xFEFC}, false},
    {"LAM WITH ALEF WITH KOLA",
     {u"\u0644", u"\u0622", nullptr, nullptr},
     {0xFEF5, 0, 0, 0xFEF6},
     false},
    {"LAM WITH ALEF WITH HAMZE ABOVE",
     {u"\u0644", u"\u0623", nullptr, nullptr},
     {0xFEF7, 0, 0, 0xFEF8},
     false},
    {"LAM WITH ALEF WITH HAMZE BELOW",
     {u"\u0644", u"\u0625", nullptr, nullptr},
     {0xFEF9, 0, 0, 0xFEFA},
     false},
}};

} // namespace ravinta
