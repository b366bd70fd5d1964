#pragma once
// The on-screen keyboard's keys, known by the object names the window's layout gives them: the
// character each key types and the font class of its label. The window wires and dresses them.
#include <QString>

#include <cstddef>

// A key that inserts one character.
struct CharacterKey {
    const char* name;
    char32_t character;
};

// The 91 character keys of the on-screen keyboard: key object name -> the one character it
// inserts, row by row. Every key inserts the character of its label except the two guillemet
// keys, which insert the mirrored mark (in right-to-left text each is drawn as the other).
constexpr std::size_t characterKeyCount = 91;
extern const CharacterKey characterKeys[characterKeyCount];

// The font a key's label is drawn in: the 72 character keys in the character size, the twelve
// marks and small signs in the larger helper size, Backspace, Enter, the space and the invisible
// controls in the window's own font size.
enum class KeyFace { Character, Helper, Special };
KeyFace keyFace(const QString& name);
