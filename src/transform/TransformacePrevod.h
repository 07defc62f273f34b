#pragma once
// Transformation on one point and one bearing, and the application of a key to the network.
class TmodelTransformacePrevod {};
