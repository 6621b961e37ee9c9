#pragma once

#include <juce_cryptography/juce_cryptography.h>

namespace cmn
{

/** Enciphers a text for the settings file with Blowfish and the caller's key.

    The UTF-8 bytes are filled up with zeros to blocks of eight, and each block is enciphered on its own as two
    little-endian words. This hides a text from a glance; it does not detect a wrong key or altered digits.
*/
class StringEncryptor
{
public:
    explicit StringEncryptor (const juce::String& key);

    /** Sixteen lower-case digits for each block. */
    juce::String encryptToHex (const juce::String& text) const;

    /** Empty unless the digits make whole blocks. */
    juce::String decryptFromHex (const juce::String& hex) const;

private:
    juce::BlowFish cipher;
};

} // namespace cmn
