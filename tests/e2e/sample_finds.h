// What the samples give for the search text "report" (any case), as an index of finds: the
// export text that a batch run writes and a print run prints, byte for byte.
#pragma once

#include <string>

namespace retka::testing {

inline const std::string REPORT_INDEX = "EXPORT File for the Following Search Text\r\n"
                                        " \r\n"
                                        "   report\r\n"
                                        "|-------------------\r\n"
                                        "\r\n"
                                        "FILE: C:\\LETTER.TXT\r\n"
                                        "LINE:      3\r\n"
                                        "\r\n"
                                        "FILE: C:\\QUARTE~1.TXT\r\n"
                                        "LINE:      1\r\n"
                                        "\r\n"
                                        "FILE: C:\\REPORT.WP\r\n"
                                        "LINE:      2\r\n";

} // namespace retka::testing
