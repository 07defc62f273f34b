#pragma once
// A small JSON writer: objects and arrays written in order, numbers in full precision.
// A number that is not finite has no JSON form: it is a fault of the computation that made
// it, so the writer refuses it (TchybaJson names the field) instead of printing it.
#include <stdexcept>
#include <string>

#include "foundation/Typy.h"

class TchybaJson : public std::domain_error {
public:
    using std::domain_error::domain_error;
};

class Tjson {
public:
    std::string text;

    void ZacatekObjektu(const std::string& klic = "");
    void KonecObjektu();
    void ZacatekPole(const std::string& klic = "");
    void KonecPole();
    void Cislo(const std::string& klic, real x);
    void CeleCislo(const std::string& klic, long long x);
    void Logicka(const std::string& klic, bool x);
    void Text(const std::string& klic, const std::string& x);
    void Null(const std::string& klic);

    static std::string Retezec(const std::string& s);
    // Raises TchybaJson for a value that is not finite.
    static std::string CisloNaJson(real x);

private:
    void Klic(const std::string& klic);
    bool prvni_ = true;
    int hloubka_ = 0;
};
