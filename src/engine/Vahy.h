#pragma once
// A-priori accuracy and weights of the observation types. Filled by the analysis.
class Tvahy {};
