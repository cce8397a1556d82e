# The game stand-in: asio, with the framing, cipher and schema of the client's own protocol library.
target_sources(brindle_peer PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/FramedServer.cpp ${CMAKE_CURRENT_SOURCE_DIR}/GamePeer.cpp)
target_link_libraries(brindle_peer PUBLIC brindle_protocol)
