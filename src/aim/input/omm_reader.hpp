// Element sets as OMM (the CCSDS Orbit Mean-elements Message) in the three
// forms CelesTrak and Space-Track serve: JSON (an array of objects, or one
// object, keyed by the message's field names), CSV (a heading row of those
// names, then a row a set) and the CCSDS XML (<ndm><omm>...<metadata>,
// <data><meanElements>, <tleParameters>; or one <omm>). OMM is the only
// form of a catalogue number past 99999 beyond alpha-5's reach.
//
// Every check the message defines for an SGP4 set is made, field by field
// as the TLE reader makes them: OBJECT_NAME, OBJECT_ID, EPOCH, MEAN_MOTION,
// ECCENTRICITY, INCLINATION, RA_OF_ASC_NODE, ARG_OF_PERICENTER,
// MEAN_ANOMALY, NORAD_CAT_ID, BSTAR, MEAN_MOTION_DOT and MEAN_MOTION_DDOT
// present; the numbers in the TLE form's ranges (a mean motion in rev/day,
// the angles in degrees, the catalogue number 1 to 999999999); the EPOCH an
// ISO 8601 UTC time (YYYY-MM-DDThh:mm:ss, a fraction and a Z after it
// allowed); where given, EPHEMERIS_TYPE, CLASSIFICATION_TYPE, ELEMENT_SET_NO
// and REV_AT_EPOCH in range, MEAN_ELEMENT_THEORY SGP4, REF_FRAME TEME,
// TIME_SYSTEM UTC, CENTER_NAME EARTH, and an XML field's units those.
// Other fields (COMMENT, a covariance, user-defined ones) are passed over.
#pragma once

#include "aim/input/part.hpp"

#include <string>
#include <string_view>
#include <vector>

#include "aim/propagation/element_set.hpp"

namespace veldaro::aim {

// The sets of a file's text, in its order. A DataError at the first fault,
// "FILE:LINE: " and the field named: in JSON the line of the field (of the
// object when the field is missing) and "object N: ", the object's place
// in the array from 1, as CelesTrak writes a whole array on one line; in
// XML the line of the field's element (of the <omm> when it is missing)
// and "omm N: "; in CSV the row's line. Only "FILE: " where the place is
// not known: a JSON number past a double's range (nlohmann places it
// nowhere), a JSON array's element that is not an object ("object N"). An object or an <omm> longer than
// LONGEST_LINE_BYTES is refused, as a TLE or CSV line is.
std::vector<ElementSet> read_omm_json(std::string_view text, const std::string& file_label);
std::vector<ElementSet> read_omm_csv(std::string_view text, const std::string& file_label);
std::vector<ElementSet> read_omm_xml(std::string_view text, const std::string& file_label);

}  // namespace veldaro::aim
