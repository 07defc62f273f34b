/*
 * Builds an indented JSON document by appending to the public string text. Every value call writes
 * its member through Klic, which adds the comma after an earlier sibling, a newline, two spaces
 * per open level and the quoted key when there is one. ZacatekObjektu and ZacatekPole raise the
 * depth and set prvni_ so that the first member gets no comma. The matching Konec calls must come
 * in reverse order, because they only lower the depth and close. Strings are escaped by
 * PridatRetezec, and a number that is not finite raises TchybaJson instead of being written.
 */
#include "cli/Json.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "foundation/CisloText.h"

namespace {

// Bytes of 0x80 and above count as plain, so UTF-8 sequences are copied unchanged and only the
// quote, the backslash and control characters below 0x20 are escaped.
bool ProstyZnak(char c)
{
    return c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20;
}

// s in quotes with its escapes, appended in place; runs of plain characters go in one piece.
void PridatRetezec(std::string& text, std::string_view s)
{
    text += '"';
    std::size_t od = 0;
    // od marks the start of the pending run of plain characters, and each special character
    // flushes that run before writing its escape; for example a"b appends a, then \", then b at
    // the end.
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (ProstyZnak(c)) continue;
        text.append(s.data() + od, i - od);
        od = i + 1;
        switch (c) {
        case '"': text += "\\\""; break;
        case '\\': text += "\\\\"; break;
        case '\n': text += "\\n"; break;
        case '\r': text += "\\r"; break;
        case '\t': text += "\\t"; break;
        default: {
            const char* hex = "0123456789abcdef";
            const unsigned char u = static_cast<unsigned char>(c);
            const char b[6] = {'\\', 'u', '0', '0', hex[u >> 4], hex[u & 15]};
            text.append(b, sizeof b);
        }
        }
    }
    // This is the run after the last special character, or the whole string when there is none.
    text.append(s.data() + od, s.size() - od);
    text += '"';
}

// The digits of a finite x ("0" for either zero); returns their end.
char* ZnakyCisla(char* b, real x)
{
    if (x == 0) {
        *b = '0';
        return b + 1;
    }
    // The caller must already have refused non-finite values and must supply a buffer of
    // delkaZnakuCisla18 characters.
    return CisloNaZnaky18(b, x);
}

}  // namespace

std::string Tjson::Retezec(std::string_view s)
{
    std::string r;
    // Two extra characters for the quotes; escapes can still grow the string past this.
    r.reserve(s.size() + 2);
    PridatRetezec(r, s);
    return r;
}

std::string Tjson::CisloNaJson(real x)
{
    // The message names only the kind of value, and Cislo adds the key to it.
    if (!std::isfinite(x)) throw TchybaJson(std::isnan(x) ? "NaN" : "infinity");
    char b[delkaZnakuCisla18];
    return std::string(b, ZnakyCisla(b, x));
}

void Tjson::Rezervovat(std::size_t n)
{
    text.reserve(n);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // only a hint: where the kernel does not take it, the text is filled the same way
    constexpr std::uintptr_t velkaStrana = std::uintptr_t(2) << 20;
    // The advice is skipped below four 2 MiB pages, that is under 8 MiB of capacity.
    if (text.capacity() < 4 * velkaStrana) return;
    const std::uintptr_t zacatek = reinterpret_cast<std::uintptr_t>(text.data());
    // od rounds the buffer start up to a 2 MiB boundary and po rounds its end down, so only whole
    // pages inside the buffer are advised; a start of 0x10000 with 9 MiB gives od 0x200000, po
    // 0x800000 and three pages.
    const std::uintptr_t od = (zacatek + velkaStrana - 1) & ~(velkaStrana - 1);
    const std::uintptr_t po = (zacatek + text.capacity()) & ~(velkaStrana - 1);
    // No advice is given when no whole page fits, and the result of madvise is not checked.
    if (po > od) madvise(reinterpret_cast<void*>(od), po - od, MADV_HUGEPAGE);
#endif
}

void Tjson::Klic(std::string_view klic)
{
    // appended in place: the text of a large network runs to tens of megabytes
    if (!prvni_) text += ',';
    text += '\n';
    text.append(static_cast<std::size_t>(2 * hloubka_), ' ');
    // An empty key writes the bare value, which is the form that array elements take.
    if (!klic.empty()) {
        PridatRetezec(text, klic);
        text += ": ";
    }
    // From here on, the next member at this level is preceded by a comma.
    prvni_ = false;
}

void Tjson::ZacatekObjektu(std::string_view klic)
{
    // The first object of an empty document gets no newline or indentation, so the text begins
    // with '{'.
    if (hloubka_ > 0 || !text.empty()) Klic(klic);
    text += '{';
    ++hloubka_;
    prvni_ = true;
}

void Tjson::KonecObjektu()
{
    // The brace goes on its own line at the parent's indentation, even for an empty object.
    --hloubka_;
    text += '\n';
    text.append(static_cast<std::size_t>(2 * hloubka_), ' ');
    text += '}';
    prvni_ = false;
    // Only the outermost object ends with a newline.
    if (hloubka_ == 0) text += '\n';
}

void Tjson::ZacatekPole(std::string_view klic)
{
    Klic(klic);
    text += '[';
    ++hloubka_;
    prvni_ = true;
}

void Tjson::KonecPole()
{
    --hloubka_;
    // An array with no elements closes straight after its bracket as [].
    if (prvni_) {
        text += ']';
    } else {
        text += '\n';
        text.append(static_cast<std::size_t>(2 * hloubka_), ' ');
        text += ']';
    }
    prvni_ = false;
}

void Tjson::Cislo(std::string_view klic, real x)
{
    // The check runs before Klic, so a refused value leaves no dangling key behind. CisloNaJson is
    // called only for its exception, which is raised again with the key, as in NaN in "sigma".
    if (!std::isfinite(x)) {
        try {
            CisloNaJson(x);
        } catch (const TchybaJson& e) {
            throw TchybaJson(std::string(e.what()) + " in \"" + std::string(klic) + "\"");
        }
    }
    // the same digits as CisloNaJson, without a string of their own
    char b[delkaZnakuCisla18];
    const char* konec = ZnakyCisla(b, x);
    Klic(klic);
    text.append(b, static_cast<std::size_t>(konec - b));
}

void Tjson::CeleCislo(std::string_view klic, long long x)
{
    Klic(klic);
    char b[24];
    // 24 characters are more than a 64-bit long long needs, which is at most 19 digits and a sign;
    // to_chars returns the end of what it wrote.
    text.append(b, static_cast<std::size_t>(std::to_chars(b, b + sizeof b, x).ptr - b));
}

void Tjson::Logicka(std::string_view klic, bool x)
{
    Klic(klic);
    text += x ? "true" : "false";
}

void Tjson::Text(std::string_view klic, std::string_view x)
{
    Klic(klic);
    PridatRetezec(text, x);
}

void Tjson::Null(std::string_view klic)
{
    Klic(klic);
    text += "null";
}
