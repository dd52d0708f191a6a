#pragma once

class MarketBox;
class SquarePage;

// Gives the square page its market box (cbb4): the six inputs of the price and time squares
// are stored before either computation and come back when a market is chosen.
MarketBox* attachSquareMarkets(SquarePage* page);
