#pragma once
// Transformation adjusted over identical points.
class TmodelTransformaceVyrovnani {};
