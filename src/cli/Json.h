#pragma once
// A small JSON writer: objects and arrays written in order, numbers in full precision.
// A number that is not finite has no JSON form: it is a fault of the computation that made
// it, so the writer refuses it (TchybaJson names the field) instead of printing it.
#include <stdexcept>
#include <string>
#include <string_view>

#include "foundation/Typy.h"

class TchybaJson : public std::domain_error {
public:
    using std::domain_error::domain_error;
};

class Tjson {
public:
    std::string text;

    // Room for n characters of text, taken at once; a text of many megabytes asks for large
    // memory pages, so that filling it costs few page faults.
    void Rezervovat(std::size_t n);

    // Keys are views: a literal key costs no string of its own.
    void ZacatekObjektu(std::string_view klic = {});
    void KonecObjektu();
    void ZacatekPole(std::string_view klic = {});
    void KonecPole();
    void Cislo(std::string_view klic, real x);
    void CeleCislo(std::string_view klic, long long x);
    void Logicka(std::string_view klic, bool x);
    void Text(std::string_view klic, std::string_view x);
    void Null(std::string_view klic);

    static std::string Retezec(std::string_view s);
    // Raises TchybaJson for a value that is not finite.
    static std::string CisloNaJson(real x);

private:
    void Klic(std::string_view klic);
    bool prvni_ = true;
    int hloubka_ = 0;
};
