#include "keyboard/keys.h"

#include <algorithm>
#include <iterator>

constexpr CharacterKey characterKeys[characterKeyCount] = {
    // Row 1: tatweel, the Persian digits, two symbols (then Backspace).
    {"faDashBtn", 0x0640},
    {"yekBtn", 0x06F1},
    {"doBtn", 0x06F2},
    {"seBtn", 0x06F3},
    {"chaharBtn", 0x06F4},
    {"panjBtn", 0x06F5},
    {"sheshBtn", 0x06F6},
    {"haftBtn", 0x06F7},
    {"hashtBtn", 0x06F8},
    {"nohBtn", 0x06F9},
    {"sefrBtn", 0x06F0},
    {"dashBtn", 0x002D},
    {"mosaviBtn", 0x003D},
    // Row 2.
    {"zheBtn", 0x0698},
    {"zaadBtn", 0x0636},
    {"saadBtn", 0x0635},
    {"seSeNoghteBtn", 0x062B},
    {"ghaafBtn", 0x0642},
    {"feBtn", 0x0641},
    {"gheynBtn", 0x063A},
    {"eynBtn", 0x0639},
    {"heCheshBtn", 0x0647},
    {"kheBtn", 0x062E},
    {"heJimiBtn", 0x062D},
    {"jimBtn", 0x062C},
    {"cheBtn", 0x0686},
    {"bkBtn", 0x005C},
    // Row 3 (then Enter).
    {"shinBtn", 0x0634},
    {"sinBtn", 0x0633},
    {"yeBtn", 0x06CC},
    {"beBtn", 0x0628},
    {"laamBtn", 0x0644},
    {"alefBtn", 0x0627},
    {"teBtn", 0x062A},
    {"noonBtn", 0x0646},
    {"mimBtn", 0x0645},
    {"kaafBtn", 0x06A9},
    {"gaafBtn", 0x06AF},
    // Row 4.
    {"parantezCBtn", 0xFD3E},
    {"parantezOBtn", 0xFD3F},
    {"zaaBtn", 0x0638},
    {"taaBtn", 0x0637},
    {"zeBtn", 0x0632},
    {"reBtn", 0x0631},
    {"zaalBtn", 0x0630},
    {"daalBtn", 0x062F},
    {"peBtn", 0x067E},
    {"vaavBtn", 0x0648},
    {"dotBtn", 0x002E},
    {"fwBtn", 0x002F},
    {"zammeBtn", 0x064F},
    {"kasreBtn", 0x0650},
    {"fatheBtn", 0x064E},
    // Row 5.
    {"giyoomeCBtn", 0x00BB},
    {"giyoomeOBtn", 0x00AB},
    {"zwjBtn", 0x200D},
    {"zwnjBtn", 0x200C},
    {"spaceBtn", 0x0020},
    {"onBtn", 0x064C},
    {"enBtn", 0x064D},
    {"anBtn", 0x064B},
    // Row 6.
    {"rtlMarkBtn", 0x200F},
    {"ltrMarkBtn", 0x200E},
    {"vaavHmzBtn", 0x0624},
    {"yeHmzBtn", 0x0626},
    {"yeNoghteBtn", 0x064A},
    {"alefBHmzBtn", 0x0625},
    {"alefTHmzBtn", 0x0623},
    {"alefKolaBtn", 0x0622},
    {"riyalBtn", 0xFDFC},
    {"teHeBtn", 0x0629},
    {"kaafHmzBtn", 0x0643},
    {"hmzBtn", 0x0621},
    {"tashdidBtn", 0x0651},
    {"smlAlefBtn", 0x0670},
    {"saakenBtn", 0x0652},
    // Row 7.
    {"rtlEmbeddingBtn", 0x202B},
    {"ltrEmbeddingBtn", 0x202A},
    {"taghsimBtn", 0x00F7},
    {"starBtn", 0x002A},
    {"plusBtn", 0x002B},
    {"enQMarkBtn", 0x003F},
    {"faQMarkBtn", 0x061F},
    {"ixBtn", 0x00D7},
    {"doNoghteBtn", 0x003A},
    {"noghteVirBtn", 0x061B},
    {"taajobBtn", 0x0021},
    {"darsadBtn", 0x066A},
    {"smlHmzBtn", 0x0654},
    {"virUBtn", 0x060C},
    {"virDBtn", 0x066B},
};

namespace {
constexpr bool everyKeyListed() {
    for (const CharacterKey& key : characterKeys)
        if (!key.name)
            return false;
    return true;
}
} // namespace
static_assert(everyKeyListed(), "characterKeyCount is larger than the table");

namespace {

// The keys whose fonts differ from the 72 character keys.
const char* const specialKeys[] = {"backspaceBtn", "enterBtn",        "spaceBtn",
                                   "zwnjBtn",      "zwjBtn",          "rtlMarkBtn",
                                   "ltrMarkBtn",   "rtlEmbeddingBtn", "ltrEmbeddingBtn"};
const char* const helperKeys[] = {"zammeBtn",  "kasreBtn",  "fatheBtn",   "onBtn",
                                  "enBtn",     "anBtn",     "tashdidBtn", "smlAlefBtn",
                                  "saakenBtn", "smlHmzBtn", "virUBtn",    "virDBtn"};

bool listed(const QString& name, const char* const* first, const char* const* last) {
    return std::any_of(first, last, [&](const char* key) { return name == QLatin1String(key); });
}

} // namespace

KeyFace keyFace(const QString& name) {
    if (listed(name, std::begin(specialKeys), std::end(specialKeys)))
        return KeyFace::Special;
    if (listed(name, std::begin(helperKeys), std::end(helperKeys)))
        return KeyFace::Helper;
    return KeyFace::Character;
}
