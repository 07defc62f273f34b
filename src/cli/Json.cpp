#include "cli/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

std::string Tjson::Retezec(const std::string& s)
{
    std::string r = "\"";
    for (const char c : s) {
        const unsigned char u = static_cast<unsigned char>(c);
        switch (c) {
        case '"': r += "\\\""; break;
        case '\\': r += "\\\\"; break;
        case '\n': r += "\\n"; break;
        case '\r': r += "\\r"; break;
        case '\t': r += "\\t"; break;
        default:
            if (u < 0x20) {
                char b[8];
                std::snprintf(b, sizeof b, "\\u%04x", u);
                r += b;
            } else {
                r += c;
            }
        }
    }
    return r + "\"";
}

std::string Tjson::CisloNaJson(real x)
{
    if (!std::isfinite(x)) throw TchybaJson(std::isnan(x) ? "NaN" : "infinity");
    if (x == 0) return "0";
    char b[64];
    const auto [p, ec] = std::to_chars(b, b + sizeof b, x, std::chars_format::general, 18);
    if (ec != std::errc()) throw TchybaJson("unwritable number");
    return std::string(b, p);
}

void Tjson::Klic(const std::string& klic)
{
    // appended in place: the text of a large network runs to tens of megabytes
    if (!prvni_) text += ',';
    text += '\n';
    text.append(static_cast<std::size_t>(2 * hloubka_), ' ');
    if (!klic.empty()) {
        bool prosty = true;
        for (const char c : klic)
            if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20) prosty = false;
        if (prosty) {
            text += '"';
            text += klic;
            text += "\": ";
        } else {
            text += Retezec(klic);
            text += ": ";
        }
    }
    prvni_ = false;
}

void Tjson::ZacatekObjektu(const std::string& klic)
{
    if (hloubka_ > 0 || !text.empty()) Klic(klic);
    text += "{";
    ++hloubka_;
    prvni_ = true;
}

void Tjson::KonecObjektu()
{
    --hloubka_;
    text += '\n';
    text.append(static_cast<std::size_t>(2 * hloubka_), ' ');
    text += '}';
    prvni_ = false;
    if (hloubka_ == 0) text += "\n";
}

void Tjson::ZacatekPole(const std::string& klic)
{
    Klic(klic);
    text += "[";
    ++hloubka_;
    prvni_ = true;
}

void Tjson::KonecPole()
{
    --hloubka_;
    if (prvni_) {
        text += "]";
    } else {
        text += '\n';
        text.append(static_cast<std::size_t>(2 * hloubka_), ' ');
        text += ']';
    }
    prvni_ = false;
}

void Tjson::Cislo(const std::string& klic, real x)
{
    if (!std::isfinite(x)) {
        try {
            CisloNaJson(x);
        } catch (const TchybaJson& e) {
            throw TchybaJson(std::string(e.what()) + " in \"" + klic + "\"");
        }
    }
    // the same digits as CisloNaJson, without a string of their own
    char b[64];
    const char* konec = b;
    if (x == 0) {
        b[0] = '0';
        konec = b + 1;
    } else {
        const auto [p, ec] = std::to_chars(b, b + sizeof b, x, std::chars_format::general, 18);
        if (ec != std::errc()) throw TchybaJson("unwritable number in \"" + klic + "\"");
        konec = p;
    }
    Klic(klic);
    text.append(b, static_cast<std::size_t>(konec - b));
}

void Tjson::CeleCislo(const std::string& klic, long long x)
{
    Klic(klic);
    text += std::to_string(x);
}

void Tjson::Logicka(const std::string& klic, bool x)
{
    Klic(klic);
    text += x ? "true" : "false";
}

void Tjson::Text(const std::string& klic, const std::string& x)
{
    Klic(klic);
    text += Retezec(x);
}

void Tjson::Null(const std::string& klic)
{
    Klic(klic);
    text += "null";
}
