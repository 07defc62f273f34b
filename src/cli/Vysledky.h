#pragma once
// The results of `adjust` as JSON (metres, radians).
#include <string>

struct Tbod;
class Tjadro;
class Tjson;
struct Tspolehlivost;

// The message that ended a command: a numbered message (cislo >= 0) or a text of its own.
struct ThlaseniCli {
    int cislo = -1;
    int potvrzeni = -1;   // a refused numbered confirmation
    std::string nadpis;
    std::string text;
};

// {"status": "failed", "message": {...}}
// The "sX", "sY", "sZ", "ellipse" and "ellipsoid" members of a determined point.
void ZapsatPresnostBodu(Tjson& j, const Tbod& b);

std::string JsonSelhani(const ThlaseniCli& hlaseni);
// The adjusted network of the core.
std::string JsonVysledku(const Tjadro& jadro);
// The same with the reliability of the network: its fields beside every observation, the
// `reliability` summary and the `global_test`.
std::string JsonVysledku(const Tjadro& jadro, const Tspolehlivost* spolehlivost);
