# The game stand-in: asio, with the framing, cipher and schema of the client's own protocol library.
# It keeps each match's board on the project's rules engine.
target_sources(brindle_peer PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/FramedServer.cpp ${CMAKE_CURRENT_SOURCE_DIR}/GamePeer.cpp
                                    ${CMAKE_CURRENT_SOURCE_DIR}/PeerMatch.cpp)
target_link_libraries(brindle_peer PUBLIC brindle_protocol brindle_rules)
