#include "VLib/core/store/VSecretBox.h"

#include <array>
#include <fstream>
#include <string>
#include <vector>

#include <sodium.h>

#include <wx/filename.h>

#include "VLib/core/store/VPaths.h"
#include "VLib/core/store/VSafeFiles.h"
#include "VLib/core/xml/VBase64.h"

namespace {

const wxString kSealedMarker = "sealed:";
constexpr int kKeyFileMode = 0600;

// The key lives only as long as one call, and is wiped when it goes.
class Key {
public:
    Key() = default;
    ~Key() { sodium_memzero(bytes_.data(), bytes_.size()); }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;

    unsigned char* Data() { return bytes_.data(); }
    const unsigned char* Data() const { return bytes_.data(); }
    size_t Size() const { return bytes_.size(); }

private:
    std::array<unsigned char, crypto_secretbox_KEYBYTES> bytes_{};
};

bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

bool ReadKey(const wxString& path, Key& key) {
    if (VSafeFiles::Inspect(path).size != static_cast<int64_t>(key.Size()))
        return false;
    std::ifstream file(std::string(path.fn_str()), std::ios::binary);
    return file.read(reinterpret_cast<char*>(key.Data()), static_cast<std::streamsize>(key.Size())).good();
}

bool MakeKey(const wxString& path, Key& key) {
    if (!VPaths::EnsureFolder(wxFileName(path).GetPath()))
        return false;
    crypto_secretbox_keygen(key.Data());
    std::string bytes(reinterpret_cast<const char*>(key.Data()), key.Size());
    const bool written = VSafeFiles::WriteWholeFile(path, bytes, kKeyFileMode);
    sodium_memzero(bytes.data(), bytes.size());
    return written;
}

}  // namespace

bool VSecretBox::IsSealed(const wxString& text) { return text.StartsWith(kSealedMarker); }

bool VSecretBox::Seal(const wxString& clear, wxString& sealed) const {
    sealed.clear();
    Key key;
    if (!SodiumReady() || (!ReadKey(keyPath_, key) && !MakeKey(keyPath_, key)))
        return false;
    const wxScopedCharBuffer message = clear.utf8_str();
    std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.length());
    unsigned char* nonce = box.data();
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(message.data()),
                          message.length(), nonce, key.Data());
    wxString text;
    if (!VBase64Encode(box.data(), static_cast<int>(box.size()), text))
        return false;
    sealed = kSealedMarker + text;
    return true;
}

VSecretBox::OpenResult VSecretBox::Open(const wxString& sealed, wxString& clear) const {
    clear.clear();
    const wxString text = sealed.Mid(kSealedMarker.length());
    if (!SodiumReady() || !IsSealed(sealed) || !VBase64IsWellFormed(text))
        return OpenResult::Damaged;
    int length = 0;
    const auto box = VBase64Decode(text, length);
    constexpr int kOverhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    if (length < kOverhead)
        return OpenResult::Damaged;
    Key key;
    if (!ReadKey(keyPath_, key))
        return OpenResult::NoKey;
    std::vector<unsigned char> message(length - kOverhead);
    const unsigned char* nonce = box.get();
    if (crypto_secretbox_open_easy(message.data(), nonce + crypto_secretbox_NONCEBYTES,
                                   length - crypto_secretbox_NONCEBYTES, nonce, key.Data()) != 0)
        return OpenResult::Damaged;
    clear = wxString::FromUTF8(reinterpret_cast<const char*>(message.data()), message.size());
    sodium_memzero(message.data(), message.size());
    return OpenResult::Opened;
}
