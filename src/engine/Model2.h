#pragma once
// The network adjustment model. Its fields and operations arrive with the adjustment engine.
class Tmodel2 {};
