#pragma once
// Turns the drawing commands of the legacy part files and of the nest sheets' text part descriptions
// (move to a new outline, line, arc, circle, point, layer code, compensation side, leads, close) into a
// part: it snaps the ends of consecutive elements together, closes outlines whose ends meet, tells outer
// contours from holes, makes whole circles of arcs that go all the way round, and turns elements the file
// marks as lead geometry into the island's lead.
//
// Layer, compensation side and leads set by the file stay in force for the following outlines until
// changed; the layer and the side latch when a path gets its first element.

#include "foundation/String.h"
#include "geometry/Lead.h"

#include <cstdint>
#include <memory>
#include <vector>

class Island;
class IslandPath;
class Part;
class PathElement;
class Point3;

class PartOutlineBuilder {
public:
    // mode 1: the layers' default leads and full circles tidied; 0: the leads of the file.
    explicit PartOutlineBuilder(int mode);
    ~PartOutlineBuilder();
    PartOutlineBuilder(const PartOutlineBuilder&) = delete;
    PartOutlineBuilder& operator=(const PartOutlineBuilder&) = delete;

    void reset(int mode);
    // 0 while a part is being built (the readers report "Multiple/Recursive Part Definition").
    int beginPart();
    // Codes 1 to 10 name tool layers; any other code "NT0".
    void setLayerCode(int code);
    void useDefaultLayer();
    void setCompensation(int side);
    void leadsOn() { leadsSet = 1; }
    void leadsOff() { leadsSet = 0; }
    void setLeadIn(int type, double length);
    void setLeadOut(int type, double length, double value);

    // Each 1 when added; 0 without a path, for zero length or a radius not above 0.
    int addLine(const Point3& from, const Point3& to, int leadMarker);
    int addArc(const Point3& centre, double radius, double startAngle, double endAngle, int direction, int leadMarker);
    int addCircle(const Point3& centre, double radius, double angle, int direction, int leadMarker);
    int addArcByPoints(const Point3& start, const Point3& centre, const Point3& end, int direction, int leadMarker);
    // Only into an empty path: the island becomes a point island. None otherwise.
    PathElement* addPoint(const Point3& point);
    PathElement* lastElement() const;
    // Ends the outline; startNew begins the next. 0 without a part (the readers report "No part
    // definition").
    int closeOutline(int startNew);
    // Ends the last outline and hands the part over, its contours classified and oriented.
    Part* takePart();

    String pathLayer;
    String latchedLayer;
    String defaultLayer;
    int32_t pendingCompensation = 1;
    int32_t latchedCompensation = 1;
    int32_t defaultCompensation = 1;
    int32_t applyFileLeads = 0;
    int32_t leadsSet = 0;
    Lead lead;
    Island* island = nullptr;   // owned until appended
    IslandPath* path = nullptr; // owned until appended
    Part* part = nullptr;       // owned until taken
    int32_t layerDefaultsMode = 0;

private:
    // The leads a closed outline is to get once every outline is known and classified.
    struct PendingLeads {
        Island* island;                 // the part's
        bool applyFile;
        std::unique_ptr<Lead> settings;
    };

    void latchIfEmpty();
    void append(PathElement* element);
    void startOutline();
    void tidyCircles();
    void convertLeadRuns(Island& target);
    void classifyContours();
    void applyPendingLeads();

    std::vector<PendingLeads> pending;
};
