#pragma once
// Drawing data of the adjusted network.
class TgrafikaData {};
